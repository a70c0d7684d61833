/*
 * Drives a SpriteAnimation by ticking the engine and reads the result from the SpriteRenderer on
 * the same object. The tests call Setup with the frames, a loop flag and an end callback, then
 * Play, and then advance the clock in steps of 1/60 s. Expected frames are worked out from tick
 * counts, so frame rates are chosen to give whole ticks per frame.
 */
#include "engine/anim/SpriteAnimation.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr float FRAME = 1.0f / 60.0f;

class SpriteAnimationTest : public game::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        object = engine::GameObject::Create("spark");
        renderer = object->AddComponent<engine::SpriteRenderer>();
        animation = object->AddComponent<engine::SpriteAnimation>();
    }

    // At 12 frames per second one pass lasts a third of a second, or 20 ticks.
    static engine::SpriteFrames FourFrames() {
        return {{"FX/spark_0", "FX/spark_1", "FX/spark_2", "FX/spark_3"}, 12.0f};
    }

    engine::GameObject* object = nullptr;
    engine::SpriteRenderer* renderer = nullptr;
    engine::SpriteAnimation* animation = nullptr;
};

TEST_F(SpriteAnimationTest, OnceShowsEachFrameForItsTimeThenHoldsTheLastAndCallsBackOnce) {
    int done = 0;
    uint64_t doneFrame = 0;
    // The callback notes the engine's frame number so that the test can tell in which tick the end
    // came, not just that it came.
    animation->Setup({FourFrames(), false, [&](engine::SpriteAnimation&) {
                          ++done;
                          doneFrame = engine->FrameCount();
                      }});
    animation->Play();
    EXPECT_EQ(renderer->sprite(), "FX/spark_0"); // shown at once

    // 12 frames per second at 60 ticks per second: five ticks per frame.
    const uint64_t start = engine->FrameCount();
    for (int tick = 1; tick <= 30; ++tick) {
        engine->Tick(FRAME);
        // Integer division gives the frame: ticks 1 to 4 give 0, tick 5 gives 1, tick 15 gives 3.
        // From tick 20 on the minimum holds the last frame.
        const size_t expected = std::min(tick / 5, 3);
        ASSERT_EQ(renderer->sprite(), "FX/spark_" + std::to_string(expected)) << "tick " << tick;
    }
    EXPECT_EQ(done, 1);
    // Four frames of 1/12 s: the end comes with the 20th tick, when a fifth frame would show.
    EXPECT_EQ(doneFrame - start, 20u);
    EXPECT_TRUE(animation->IsDone());
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_EQ(animation->currentFrame(), 3u);
}

TEST_F(SpriteAnimationTest, LoopWrapsRoundAndNeverCallsBack) {
    int done = 0;
    animation->Setup({FourFrames(), true, [&](engine::SpriteAnimation&) { ++done; }});
    animation->Play();
    std::vector<size_t> seen;
    // 45 ticks are nine frame changes, two full rounds and one more. Sampling on each fifth tick
    // reads the frame just as it changes.
    for (int tick = 1; tick <= 45; ++tick) {
        engine->Tick(FRAME);
        if (tick % 5 == 0)
            seen.push_back(animation->currentFrame());
    }
    EXPECT_EQ(seen, (std::vector<size_t>{1, 2, 3, 0, 1, 2, 3, 0, 1}));
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(animation->IsPlaying());
}

TEST_F(SpriteAnimationTest, StandsStillWhilePausedAndMayReplayFromItsCallback) {
    int done = 0;
    // Replays only after the first end, otherwise the animation would restart without end. At 10
    // frames per second a frame lasts 6 ticks and a pass 12.
    animation->Setup({{{"a", "b"}, 10.0f}, false, [&](engine::SpriteAnimation& a) {
                          if (++done == 1)
                              a.Play();
                      }});
    animation->Play();
    // With the time scale at 0 the engine still ticks, but the animation's own time must not move.
    engine->SetTimeScale(0.0f);
    for (int i = 0; i < 60; ++i)
        engine->Tick(FRAME);
    EXPECT_EQ(renderer->sprite(), "a");
    EXPECT_EQ(animation->time(), 0.0);

    engine->SetTimeScale(1.0f);
    for (int i = 0; i < 12; ++i) // 0.2 s: the end, then the replay shows "a" again
        engine->Tick(FRAME);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(animation->IsPlaying());
    EXPECT_EQ(renderer->sprite(), "a");
    // The replay runs its full 12 ticks too. Its callback does not restart it, so "b" stays.
    for (int i = 0; i < 12; ++i)
        engine->Tick(FRAME);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(renderer->sprite(), "b");
}

TEST_F(SpriteAnimationTest, WithoutFramesNothingPlays) {
    // No frames and no callback: Play must neither start nor touch the renderer's sprite.
    animation->Setup({});
    animation->Play();
    engine->Tick(FRAME);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_TRUE(renderer->sprite().empty());
}

} // namespace
