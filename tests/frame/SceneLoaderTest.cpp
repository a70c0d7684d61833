#include "frame/scenes/SceneLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "frame/core/DebugUtils.h"

#include <gtest/gtest.h>
#include <string>

namespace game {
namespace {

TEST(SceneLoaderTest, TwoPushesThenPopReturnsTheSecondAndASecondPopRaises) {
    engine::Engine engine;
    SceneLoader& loader = SceneLoader::Instance();
    loader.PushParameter(SceneLoader::PARAM_SCENE_REQUESTED_BY_PLAYER, false);
    loader.PushParameter(SceneLoader::PARAM_SCENE_REQUESTED_BY_PLAYER, true);
    EXPECT_TRUE(loader.PopParameter<bool>(SceneLoader::PARAM_SCENE_REQUESTED_BY_PLAYER));
    EXPECT_THROW(loader.PopParameter<bool>(SceneLoader::PARAM_SCENE_REQUESTED_BY_PLAYER), NoValueException);
}

TEST(SceneLoaderTest, MissingKeyWarnsThenRaisesAndTheDefaultOverloadFallsBack) {
    engine::Engine engine;
    DebugUtils::SetDebugEnabled(true);
    std::string warning;
    auto previous =
        engine::Log::SetSink([&](engine::LogLevel level, std::string_view tag, std::string_view msg) {
            if (level == engine::LogLevel::Warning)
                warning = std::string(tag) + "|" + std::string(msg);
        });
    SceneLoader& loader = SceneLoader::Instance();
    try {
        loader.PopParameter<bool>("ForceSceneSystemSide");
        ADD_FAILURE() << "no exception";
    } catch (const NoValueException& e) {
        EXPECT_STREQ(e.what(), "parameter with key ForceSceneSystemSide couldn't be poped");
    }
    EXPECT_EQ(warning, "SceneLoader|parameter with key ForceSceneSystemSide couldn't be poped");
    EXPECT_FALSE(loader.PopParameter<bool>("ForceSceneSystemSide", false));
    EXPECT_TRUE(loader.PopParameter<bool>("ForceSceneSystemSide", true));
    engine::Log::SetSink(previous);
    DebugUtils::SetDebugEnabled(false);
}

TEST(SceneLoaderTest, StoredNoneCountsAsMissingAndAnotherTypeIsACastFailure) {
    engine::Engine engine;
    SceneLoader& loader = SceneLoader::Instance();
    loader.PushAnyParameter("k", std::any{});
    EXPECT_THROW(loader.PopParameter<bool>("k"), NoValueException);
    loader.PushParameter("k", std::string("text"));
    EXPECT_THROW(loader.PopParameter<bool>("k"), std::bad_any_cast);
}

} // namespace
} // namespace game
