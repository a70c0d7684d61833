/*
 * Checks that hex digits and colour strings are read strictly, and that the two colour readers
 * differ only in how they answer bad text: an empty optional or white.
 */
#include "engine/core/Color.h"

#include "engine/core/Hex.h"

#include <gtest/gtest.h>
#include <optional>
#include <string_view>

namespace {

using engine::Color;

TEST(HexTest, DigitsOfBothCasesAndNothingElse) {
    EXPECT_EQ(engine::Hex::Digit('0'), 0);
    EXPECT_EQ(engine::Hex::Digit('9'), 9);
    EXPECT_EQ(engine::Hex::Digit('a'), 10);
    EXPECT_EQ(engine::Hex::Digit('F'), 15);
    // Includes the neighbours of the valid ranges: '/' and ':' around the digits, '@' before 'A',
    // '`' before 'a', and 'G' and 'g' after the last letters.
    for (char c : std::string_view("gG/:@`x #-"))
        EXPECT_EQ(engine::Hex::Digit(c), -1) << c;
}

TEST(ColorTest, TryFromHexReadsSixOrEightDigitsWithOrWithoutTheHash) {
    struct Case {
        std::string_view text;
        uint8_t r, g, b, a;
    };
    // Six digits give full alpha, while the last case shows that a written alpha of 0 is kept.
    const Case cases[] = {
        {"#8ECAE6", 0x8E, 0xCA, 0xE6, 0xFF},
        {"1d3557", 0x1D, 0x35, 0x57, 0xFF},
        {"#FF000080", 0xFF, 0x00, 0x00, 0x80},
        {"#00000000", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        std::optional<Color> color = Color::TryFromHex(c.text);
        ASSERT_TRUE(color) << c.text;
        EXPECT_EQ(color->R8(), c.r) << c.text;
        EXPECT_EQ(color->G8(), c.g) << c.text;
        EXPECT_EQ(color->B8(), c.b) << c.text;
        EXPECT_EQ(color->A8(), c.a) << c.text;
        EXPECT_EQ(Color::FromHex(c.text), *color) << c.text;
    }
}

TEST(ColorTest, MalformedColoursAreRefusedAndFromHexFallsBackToWhite) {
    // Some have a valid length and fail on a character alone: "0x123456" is eight long, but 'x' is
    // no digit.
    for (std::string_view text : {"", "#", "#FFF", "#FFFFF", "#FFFFFFF", "#FFFFFFFFF", "#GG0000", "##FFFFFF",
                                  "#12 456", "0x123456"}) {
        EXPECT_FALSE(Color::TryFromHex(text)) << text;
        EXPECT_EQ(Color::FromHex(text), Color::White()) << text;
    }
}

} // namespace
