/*
 * Measures how long a shake lasts by stepping the engine 0.01 s at a time until the component
 * reports that it has stopped. The object must end exactly where it rested, whatever the damping
 * and even when a second shake starts during the first.
 */
#include "frame/cameras/ScreenShake.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Each call builds its own engine, so two dampings can be compared without sharing state. The
// object rests away from the origin, so a shake that ended at zero would be noticed.
int FramesShaking(float damping) {
    testing::TestEngine engine;
    engine::GameObject* go = engine::GameObject::Create("door");
    go->transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    auto* shake = go->AddComponent<ScreenShake>();
    shake->DampingSpeed = damping;
    engine->Tick(0.01f);
    shake->Shake();
    int frames = 0;
    while (shake->IsShaking() && frames < 1000) {
        engine->Tick(0.01f);
        EXPECT_FLOAT_EQ(go->transform().localPosition().z, 3.0f);
        ++frames;
    }
    EXPECT_EQ(go->transform().localPosition(), (engine::Vec3{1.0f, 2.0f, 3.0f}));
    return frames;
}

TEST(ScreenShakeTest, DampingTwoLastsHalfAsLongAndEndsAtRest) {
    int normal = FramesShaking(1.0f);
    int damped = FramesShaking(2.0f);
    EXPECT_NEAR(normal, 26, 1); // 0.25 s at 0.01 s per frame, then the frame that settles
    // Damping 2 uses up the 0.25 s in 0.125 s: 12.5 frames, so 13, and one more to settle.
    EXPECT_NEAR(damped, 14, 1);
}

TEST(ScreenShakeTest, ShakeDuringAShakeKeepsTheTrueRestPosition) {
    testing::TestEngine engine;
    engine::GameObject* go = engine::GameObject::Create("door");
    auto* shake = go->AddComponent<ScreenShake>();
    engine->Tick(0.01f);
    shake->Shake();
    for (int i = 0; i < 5; ++i)
        engine->Tick(0.01f);
    // The object must be off its rest position here, or the second shake could not mistake a
    // shaken position for the rest.
    ASSERT_NE(go->transform().localPosition(), (engine::Vec3{}));
    shake->Shake();
    int frames = 0;
    while (shake->IsShaking() && frames < 1000) {
        engine->Tick(0.01f);
        ++frames;
    }
    EXPECT_NEAR(frames, 26, 1) << "a whole shake from the second one, not the rest of the first added";
    EXPECT_EQ(go->transform().localPosition(), (engine::Vec3{}));
}

} // namespace
} // namespace game
