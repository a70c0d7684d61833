/*
 * Checks which decimal separator is reported for the device: it follows the locale variables of
 * the environment, not the C++ locale of the process, unless an override is set. A small guard
 * object sets the variables for one scope and restores them, so the cases do not affect one
 * another.
 */
#include "engine/platform/DeviceNumberFormat.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <locale>
#include <optional>
#include <string>
#include <vector>

namespace {

// Sets the locale variables for the test's life and puts the previous values back.
class LocaleVariables {
public:
    // An absent value unsets the variable, which differs from setting it to an empty string.
    LocaleVariables(std::optional<std::string> all, std::optional<std::string> numeric,
                    std::optional<std::string> lang) {
        Set("LC_ALL", all);
        Set("LC_NUMERIC", numeric);
        Set("LANG", lang);
    }
    ~LocaleVariables() {
        for (const auto& [name, value] : saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    void Set(const char* name, const std::optional<std::string>& value) {
        const char* old = std::getenv(name);
        // The old value is copied before the change, because setenv may invalidate the pointer
        // that getenv returned.
        saved.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

struct VariablesCase {
    std::optional<std::string> all, numeric, lang;
    char expected;
};

TEST(DeviceNumberFormatTest, TheUsersLocaleDecidesAndAMissingOneReadsAsAPoint) {
    // An override left in place would hide the variables under test.
    engine::DeviceNumberFormat::SetOverride(std::nullopt);
    const std::vector<VariablesCase> cases{
        {std::nullopt, std::nullopt, std::nullopt, '.'},
        {"C", std::nullopt, std::nullopt, '.'},
        {std::nullopt, std::nullopt, "xx_NOWHERE.UTF-8", '.'}, // not installed
        {std::nullopt, "C", "xx_NOWHERE.UTF-8", '.'},
    };
    // LC_ALL outranks LC_NUMERIC, which outranks LANG, so the last case reads "C" and not the
    // unknown locale.
    for (const VariablesCase& c : cases) {
        LocaleVariables variables(c.all, c.numeric, c.lang);
        EXPECT_EQ(engine::DeviceNumberFormat::DecimalSeparator(), c.expected);
    }
    // A comma locale, where the machine has one.
    for (const char* name : {"fr_FR.UTF-8", "de_DE.UTF-8"}) {
        // A machine without this locale skips it.
        if (!engine::DeviceNumberFormat::SeparatorOfLocale(name))
            continue;
        LocaleVariables variables(std::nullopt, std::nullopt, name);
        EXPECT_EQ(engine::DeviceNumberFormat::DecimalSeparator(), ',') << name;
    }
}

TEST(DeviceNumberFormatTest, TheProcessLocaleIsNotTheDevicesAndTestsCanSetTheAnswer) {
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The new locale owns the facet, so it needs no delete.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Comma));
    {
        // With LC_ALL at "C" the answer is a point although the process locale says comma. The
        // override then wins until it is cleared.
        LocaleVariables variables("C", std::nullopt, std::nullopt);
        EXPECT_EQ(engine::DeviceNumberFormat::DecimalSeparator(), '.');
        engine::DeviceNumberFormat::SetOverride(',');
        EXPECT_EQ(engine::DeviceNumberFormat::DecimalSeparator(), ',');
        engine::DeviceNumberFormat::SetOverride(std::nullopt);
        EXPECT_EQ(engine::DeviceNumberFormat::DecimalSeparator(), '.');
    }
    std::locale::global(previous);
}

} // namespace
