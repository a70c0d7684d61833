/*
 * Checks the parameters that one scene leaves for the next: pushed under a key, popped once with
 * an expected type. Each test creates its own engine first and then uses the shared loader. A pop
 * removes the value, so the tests tell apart a missing value, an empty one and one of another
 * type.
 */
#include "frame/scenes/SceneLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "frame/core/DebugUtils.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <string>

namespace game {
namespace {

TEST(SceneLoaderTest, TwoPushesThenPopReturnsTheSecondAndASecondPopRaises) {
    testing::TestEngine engine;
    SceneLoader& loader = SceneLoader::Instance();
    loader.PushParameter(SceneLoader::PARAM_SCENE_REQUESTED_BY_PLAYER, false);
    loader.PushParameter(SceneLoader::PARAM_SCENE_REQUESTED_BY_PLAYER, true);
    EXPECT_TRUE(loader.PopParameter<bool>(SceneLoader::PARAM_SCENE_REQUESTED_BY_PLAYER));
    EXPECT_THROW(loader.PopParameter<bool>(SceneLoader::PARAM_SCENE_REQUESTED_BY_PLAYER), NoValueException);
}

TEST(SceneLoaderTest, MissingKeyWarnsThenRaisesAndTheDefaultOverloadFallsBack) {
    testing::TestEngine engine;
    DebugUtils::SetDebugEnabled(true);
    testing::LogCapture log;
    SceneLoader& loader = SceneLoader::Instance();
    try {
        loader.PopParameter<bool>("ForceSceneSystemSide");
        ADD_FAILURE() << "no exception";
    } catch (const NoValueException& e) {
        EXPECT_STREQ(e.what(), "parameter with key ForceSceneSystemSide couldn't be poped");
    }
    const auto warnings = log.Warnings();
    // An empty list becomes an empty string, so a missing warning fails the comparison instead of
    // calling back() on an empty vector.
    const std::string warning = warnings.empty() ? "" : warnings.back().tag + "|" + warnings.back().message;
    EXPECT_EQ(warning, "SceneLoader|parameter with key ForceSceneSystemSide couldn't be poped");
    // Both defaults are tried, so an overload that always returned the same value would fail one
    // of them.
    EXPECT_FALSE(loader.PopParameter<bool>("ForceSceneSystemSide", false));
    EXPECT_TRUE(loader.PopParameter<bool>("ForceSceneSystemSide", true));
    DebugUtils::SetDebugEnabled(false);
}

TEST(SceneLoaderTest, StoredNoneCountsAsMissingAndAnotherTypeIsACastFailure) {
    testing::TestEngine engine;
    SceneLoader& loader = SceneLoader::Instance();
    loader.PushAnyParameter("k", std::any{});
    EXPECT_THROW(loader.PopParameter<bool>("k"), NoValueException);
    // The key now holds a string, so the pop finds a value and fails only in std::any_cast.
    loader.PushParameter("k", std::string("text"));
    EXPECT_THROW(loader.PopParameter<bool>("k"), std::bad_any_cast);
}

} // namespace
} // namespace game
