/*
 * Drives the factory against the fixture content on disk: it loads skeleton and atlas files, then
 * builds armatures from them by name. Both loads have to come before a build, and the tests check
 * what happens when either is left out. Failures show up as a null result plus a log entry rather
 * than an exception, so many checks pair a return value with a count of captured messages. Each
 * test gets a fresh engine, and with it a factory that has nothing cached.
 */
#include "engine/anim/ArmatureFactory.h"

#include "engine/anim/Armature.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/anim/AnimTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

using engine::ArmatureFactory;
using engine::LogLevel;

namespace {

// Paths are relative to a content root and leave out the .json extension.
constexpr const char* SKELETON = "anim_fixture/fixture_ske";
constexpr const char* ATLAS = "anim_fixture/fixture_tex";

class ArmatureFactoryTest : public ::testing::Test {
protected:
    // Started at construction: the factory below is one of its per-run services.
    game::testing::TestEngine engine;
    animtest::ScopedRoots roots{{animtest::FixtureRoot()}};
    game::testing::LogCapture log;
    // Must stay below engine: members are initialised in declaration order, and the instance is
    // looked up here.
    ArmatureFactory& factory = ArmatureFactory::Instance();
};

TEST_F(ArmatureFactoryTest, LoadsScaledDataOnceAndCachesItPerPath) {
    const engine::SkeletonData* skeleton = factory.LoadSkeletonData(SKELETON, 0.01f);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->name, "anim_fixture");
    EXPECT_EQ(skeleton->atlasName, "anim_fixture");
    // The same pointer, not just equal data, proves that the second call came from the cache.
    EXPECT_EQ(factory.LoadSkeletonData(SKELETON, 0.01f), skeleton);
    // Looked up by the name inside the file, which differs from the path it was loaded by.
    EXPECT_EQ(factory.GetSkeletonData("anim_fixture"), skeleton);
    // Checked before the scale mismatch below, which adds a warning on purpose.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    const engine::ArmatureData* armature = skeleton->FindArmature("TestArmature");
    ASSERT_NE(armature, nullptr);
    EXPECT_FLOAT_EQ(armature->bones[1].x, 1.0f); // 100 pixels at 0.01
    const engine::AnimationData* shortAnim = armature->FindAnimation("short");
    ASSERT_NE(shortAnim, nullptr);
    EXPECT_FLOAT_EQ(shortAnim->duration, 0.25f); // 5 frames at 20 a second
    const engine::AnimationData* loop = armature->FindAnimation("loop");
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->playTimes, 0);
    ASSERT_EQ(loop->events.size(), 2u);
    EXPECT_EQ(loop->events[0].name, "tick"); // sorted by time
    // Key offsets are in pixels and scaled like the bones: 40 at 0.01 gives 0.4.
    EXPECT_FLOAT_EQ(loop->bones[0].translate[1].y, 0.4f);

    // Another scale for a cached path keeps the first data and says so.
    EXPECT_EQ(factory.LoadSkeletonData(SKELETON, 0.02f), skeleton);
    EXPECT_EQ(log.Count(LogLevel::Warning, {SKELETON, "0.02"}), 1);
}

TEST_F(ArmatureFactoryTest, MissingOrBrokenFilesGiveNullAndAnErrorNamingThem) {
    EXPECT_EQ(factory.LoadSkeletonData("anim_fixture/absent_ske", 0.01f), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, {"anim_fixture/absent_ske"}), 1);
    EXPECT_EQ(factory.LoadTextureAtlasData("anim_fixture/absent_tex", 1.0f), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, {"anim_fixture/absent_tex"}), 1);
    EXPECT_EQ(factory.LoadSkeletonData("anim_fixture/broken_ske", 0.01f), nullptr);
    // This file exists but does not parse. The parser's exception ends up as a null result and one
    // error that names the path and the faulty spot.
    EXPECT_EQ(log.Count(LogLevel::Error, {"anim_fixture/broken_ske", "lift", "ease"}), 1);
}

TEST_F(ArmatureFactoryTest, BuildsTheBoneTreeWithSizedPartsUnderTheParent) {
    ASSERT_NE(factory.LoadSkeletonData(SKELETON, 0.01f), nullptr);
    ASSERT_NE(factory.LoadTextureAtlasData(ATLAS, 1.0f), nullptr);
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    holder->transform().SetLocalPosition({2.0f, -1.0f, 0.0f});

    engine::Armature* armature = factory.BuildArmatureComponent("TestArmature", &holder->transform());
    ASSERT_NE(armature, nullptr);
    engine::GameObject& root = armature->gameObject();
    EXPECT_EQ(root.name(), "TestArmature");
    EXPECT_EQ(root.transform().parent(), &holder->transform());
    // The armature sits at its parent's origin, so it takes over the holder's world position.
    EXPECT_EQ(root.transform().position(), (engine::Vec3{2.0f, -1.0f, 0.0f}));

    // Bones nest as in the data; slots hang under their bones.
    EXPECT_EQ(armature->GetBone("hand")->transform().parent(), &armature->GetBone("arm")->transform());
    // The bone named "root" is a child of the armature's own object, not that object itself.
    EXPECT_EQ(armature->GetBone("root")->transform().parent(), &root.transform());
    EXPECT_EQ(armature->GetSlot("arm")->transform().parent(), &armature->GetBone("arm")->transform());
    // Offsets add up through the tree: holder 2, arm 1, hand 0.5.
    EXPECT_NEAR(armature->GetBone("hand")->transform().position().x, 2.0f + 1.5f, 1e-5f);

    engine::SpriteRenderer* stick = armature->GetSlotRenderer("arm");
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(stick->sprite(), "anim_fixture/stick");
    // The part is 40 x 20 pixels, and the skeleton scale of 0.01 turns that into units.
    EXPECT_FLOAT_EQ(stick->size().x, 0.4f);
    EXPECT_FLOAT_EQ(stick->size().y, 0.2f);
    // The renderer's pivot stays centred even though this part is pivoted at its left end. The
    // slot's transform carries the difference instead, as AtlasScaleShrinksParts checks.
    EXPECT_EQ(stick->pivot(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    // Building again by name gives a second, independent armature.
    engine::Armature* again = factory.BuildArmatureComponent("TestArmature");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(&again->gameObject(), &root);
    // Both armatures share the loaded data but not the play state, and building one does not start
    // it.
    again->Play("move", 1);
    EXPECT_FALSE(armature->IsPlaying());
}

TEST_F(ArmatureFactoryTest, AtlasScaleShrinksParts) {
    ASSERT_NE(factory.LoadSkeletonData(SKELETON, 0.01f), nullptr);
    ASSERT_NE(factory.LoadTextureAtlasData(ATLAS, 2.0f), nullptr); // two atlas pixels per skeleton pixel
    engine::Armature* armature = factory.BuildArmatureComponent("TestArmature");
    ASSERT_NE(armature, nullptr);
    // 40 atlas pixels / 2 = 20 skeleton pixels, times 0.01 = 0.2 units.
    EXPECT_FLOAT_EQ(armature->GetSlotRenderer("arm")->size().x, 0.2f);
    // The left-end pivot now lies 10 skeleton pixels from the centre.
    EXPECT_NEAR(armature->GetSlot("arm")->transform().localPosition().x, 0.1f, 1e-6f);
}

TEST_F(ArmatureFactoryTest, UnknownArmatureOrMissingAtlasGivesNullAndAnError) {
    // Nothing is loaded yet, so no skeleton can supply the name.
    EXPECT_EQ(factory.BuildArmatureComponent("TestArmature"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, {"TestArmature"}), 1);

    ASSERT_NE(factory.LoadSkeletonData(SKELETON, 0.01f), nullptr);
    EXPECT_EQ(factory.BuildArmatureComponent("TestArmature"), nullptr); // atlas not loaded yet
    // The first failure named TestArmature too; the extra word "atlas" singles out this one.
    EXPECT_EQ(log.Count(LogLevel::Error, {"TestArmature", "atlas"}), 1);

    ASSERT_NE(factory.LoadTextureAtlasData(ATLAS, 1.0f), nullptr);
    EXPECT_EQ(factory.BuildArmatureComponent("NoSuchArmature"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, {"NoSuchArmature"}), 1);
    // A skeleton name limits the search: TestArmature is loaded, but not under "other_skeleton".
    // The next line finds it under the right one.
    EXPECT_EQ(factory.BuildArmatureComponent("TestArmature", nullptr, "other_skeleton"), nullptr);
    EXPECT_NE(factory.BuildArmatureComponent("TestArmature", nullptr, "anim_fixture"), nullptr);
}

TEST_F(ArmatureFactoryTest, ASlotWithoutItsPartIsBuiltEmptyWithAnError) {
    ASSERT_NE(factory.LoadSkeletonData(SKELETON, 0.01f), nullptr);
    ASSERT_NE(factory.LoadTextureAtlasData(ATLAS, 1.0f), nullptr);
    engine::Armature* armature = factory.BuildArmatureComponent("PartlessArmature");
    ASSERT_NE(armature, nullptr);
    // "ghost" names a part that the atlas lacks. The build still succeeds and leaves that slot's
    // renderer disabled.
    EXPECT_EQ(log.Count(LogLevel::Error, {"ghost", "no_such_part"}), 1);
    // Count() does not use up messages, so this total includes the error just matched.
    EXPECT_EQ(log.Count(LogLevel::Error), 1); // the slot without a part is no error
    EXPECT_TRUE(armature->GetSlotRenderer("good")->enabled());
    EXPECT_FALSE(armature->GetSlotRenderer("ghost")->enabled());
    EXPECT_FALSE(armature->GetSlotRenderer("empty")->enabled());
}

TEST_F(ArmatureFactoryTest, AnAtlasSpriteMissingFromTheContentIsReportedAtLoad) {
    {
        game::testing::TempDataFolder dir("anim-atlas", game::testing::TempDataFolder::Kind::Plain);
        dir.Write(
            "pack/atlas.json",
            R"({"name": "pack", "parts": [{"name": "p", "sprite": "pack/missing", "width": 10, "height": 10}]})");
        // Declared after dir so that it is destroyed first: the roots are restored before the
        // folder goes away.
        animtest::ScopedRoots tempRoots({dir.root()});
        // A missing sprite costs a warning, not the atlas: the load still returns data.
        EXPECT_NE(factory.LoadTextureAtlasData("pack/atlas", 1.0f), nullptr);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning, {"pack/missing"}), 1);
}

} // namespace
