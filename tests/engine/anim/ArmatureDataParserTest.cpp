/*
 * Feeds JSON text straight to the parser and checks the data or the exceptions that come back,
 * with no engine running. Skeleton inputs, apart from the first two broken cases, pass through one
 * template, so a case shows just the array that matters to it. One test reads values back from a
 * good skeleton, a parameterised one runs a table of bad inputs through a single body, and the
 * last covers texture atlases.
 */
#include "engine/anim/ArmatureDataParser.h"

#include <gtest/gtest.h>
#include <stdexcept>

using engine::ArmatureDataParser;

namespace {

// A valid skeleton with one place left open for the case under test.
std::string Skeleton(const std::string& bones, const std::string& slots, const std::string& animations) {
    // The pieces are pasted in verbatim, so each argument has to be a complete JSON array, "[]"
    // when the case needs none.
    return R"({"name": "s", "armatures": [{"name": "A", "bones": )" + bones + R"(, "slots": )" + slots +
           R"(, "animations": )" + animations + "}]}";
}

// Parent first, child second: "b" lands at index 1 and its parent resolves to index 0.
const std::string BONES = R"([{"name": "root"}, {"name": "b", "parent": "root"}])";

TEST(ArmatureDataParserTest, ReadsAValidSkeleton) {
    std::string text = Skeleton(BONES, R"([{"name": "s1", "bone": "b", "part": "p", "color": "#FF000080"}])",
                                R"([{"name": "a", "frames": 12, "frameRate": 24, "playTimes": 0,
                                     "bones": {"b": {"rotate": [{"frame": 6, "rotation": 30, "ease": "OutBack"},
                                                                 {"frame": 0, "rotation": 10}]}}}])");
    engine::SkeletonData data = ArmatureDataParser::ParseSkeleton(text, 0.5f, "test");
    const engine::ArmatureData* a = data.FindArmature("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->bones[1].parent, 0);
    // Eight hex digits carry alpha last: 0x80 is 128, hence 128/255.
    EXPECT_NEAR(a->slots[0].color.a, 128.0f / 255.0f, 1e-6f);
    const engine::AnimationData* anim = a->FindAnimation("a");
    ASSERT_NE(anim, nullptr);
    // No duration is given, so it follows from the frames: 12 / 24 = 0.5 s.
    EXPECT_FLOAT_EQ(anim->duration, 0.5f);
    EXPECT_EQ(anim->playTimes, 0);
    // Indexes the animation's timelines, not the armature's bones: "b" is bone 1 but owns the
    // first timeline here.
    ASSERT_EQ(anim->bones[0].rotate.size(), 2u);
    // Still 10 although the skeleton was parsed at scale 0.5: the scale does not touch rotations.
    EXPECT_FLOAT_EQ(anim->bones[0].rotate[0].x, 10.0f); // sorted by time
    EXPECT_FLOAT_EQ(anim->bones[0].rotate[1].time, 0.25f);
    EXPECT_EQ(anim->bones[0].rotate[1].ease, engine::KeyframeEase::OutBack);
}

struct BrokenCase {
    const char* what;
    // Owns its text, because Skeleton() returns a temporary that a pointer would outlive.
    std::string text;
    const char* mustMention;
};

class ArmatureDataParserBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(ArmatureDataParserBrokenTest, ThrowsSayingWhatAndWhere) {
    const BrokenCase& c = GetParam();
    try {
        ArmatureDataParser::ParseSkeleton(c.text, 0.01f, "Folder/skel");
        // Reached only if the parser accepted the text. FAIL() records the failure and returns, so
        // it does not end up in the catch below.
        FAIL() << c.what << ": no error";
    } catch (const std::runtime_error& e) {
        std::string message = e.what();
        // The third argument of ParseSkeleton has to come back in the message, so that an error
        // can be traced to its source.
        EXPECT_NE(message.find("Folder/skel"), std::string::npos) << message;
        EXPECT_NE(message.find(c.mustMention), std::string::npos) << c.what << ": " << message;
    }
}

// Each case is valid except for one fault, and its last string is the word that shows the right
// check fired. A parent has to be listed before its child, a key at 2 s does not fit a 1 s
// animation, and a quoted "10" is not converted to a number. A playTimes of -1 is refused in the
// data, while 0 is accepted above.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArmatureDataParserBrokenTest,
    ::testing::Values(
        BrokenCase{"not JSON", "{\"name\": ", "JSON"},
        BrokenCase{"no armatures", R"({"name": "s", "armatures": []})", "no armatures"},
        BrokenCase{"parent after child",
                   Skeleton(R"([{"name": "b", "parent": "root"}, {"name": "root"}])", "[]", "[]"),
                   "\"root\""},
        BrokenCase{"slot on an unknown bone", Skeleton(BONES, R"([{"name": "s1", "bone": "nope"}])", "[]"),
                   "nope"},
        BrokenCase{"bad colour", Skeleton(BONES, R"([{"name": "s1", "bone": "b", "color": "red"}])", "[]"),
                   "red"},
        BrokenCase{
            "unknown ease",
            Skeleton(
                BONES, "[]",
                R"([{"name": "a", "duration": 1, "bones": {"b": {"translate": [{"time": 0, "ease": "Wobble"}]}}}])"),
            "Wobble"},
        BrokenCase{"key past the end",
                   Skeleton(BONES, "[]",
                            R"([{"name": "a", "duration": 1, "bones": {"b": {"rotate": [{"time": 2}]}}}])"),
                   "outside"},
        BrokenCase{"timeline of an unknown bone",
                   Skeleton(BONES, "[]", R"([{"name": "a", "duration": 1, "bones": {"ghost": {}}}])"),
                   "ghost"},
        BrokenCase{"no duration", Skeleton(BONES, "[]", R"([{"name": "a"}])"), "duration"},
        BrokenCase{"negative count",
                   Skeleton(BONES, "[]", R"([{"name": "a", "duration": 1, "playTimes": -1}])"), "playTimes"},
        BrokenCase{"two animations of one name",
                   Skeleton(BONES, "[]", R"([{"name": "a", "duration": 1}, {"name": "a", "duration": 2}])"),
                   "twice"},
        BrokenCase{"text for a number", Skeleton(R"([{"name": "root", "x": "10"}])", "[]", "[]"), "\"x\""}));

TEST(ArmatureDataParserTest, AtlasPartsNeedASizeAndDefaultToACentredPivot) {
    engine::TextureAtlasData atlas = ArmatureDataParser::ParseTextureAtlas(
        R"({"name": "t", "parts": [{"name": "p", "sprite": "x/p", "width": 40, "height": 20}]})", 1.0f, "t");
    ASSERT_NE(atlas.FindPart("p"), nullptr);
    // Without a pivot in the data, the part gets the middle of its 40 x 20 size, in pixels: (20,
    // 10).
    EXPECT_FLOAT_EQ(atlas.FindPart("p")->pivotX, 20.0f);
    EXPECT_FLOAT_EQ(atlas.FindPart("p")->pivotY, 10.0f);
    // The same kind of part without width and height is refused.
    EXPECT_THROW(ArmatureDataParser::ParseTextureAtlas(
                     R"({"name": "t", "parts": [{"name": "p", "sprite": "x"}]})", 1.0f, "t"),
                 std::runtime_error);
    EXPECT_THROW(ArmatureDataParser::ParseTextureAtlas(R"({"name": "t"})", 0.0f, "t"), std::runtime_error);
}

} // namespace
