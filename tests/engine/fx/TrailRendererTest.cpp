// The slice trail's ribbon: which positions it records, how long they live and what the fixed
// buffer keeps, on the fixed frame step.

#include "engine/fx/TrailRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <vector>

namespace engine {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

// The engine member is built before SetUp runs, which GameObject::Create there relies on. Points
// live 0.25 s, or 15 frames, and lie at least 0.1 apart unless a test changes that.
class TrailRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        object = GameObject::Create("Trail");
        trail = object->AddComponent<TrailRenderer>();
        trail->time = 0.25f;
        trail->minVertexDistance = 0.1f;
    }

    // The move comes before the tick so that this frame sees the new place.
    void MoveAndTick(Vec3 position) {
        object->transform().SetPosition(position);
        engine->Tick(FRAME);
    }

    std::vector<float> Xs() const {
        std::vector<float> xs;
        for (size_t i = 0; i < trail->positionCount(); ++i)
            xs.push_back(trail->GetPosition(i).x);
        return xs;
    }

    game::testing::TestEngine engine;
    GameObject* object = nullptr;
    TrailRenderer* trail = nullptr;
};

struct MoveCase {
    const char* name;
    std::vector<float> xs; // one position a frame
    std::vector<float> recorded;
};

// Inherits the fixture with its SetUp and adds the parameter, so the plain fixture stays usable
// with TEST_F.
class TrailRendererMoveTest : public TrailRendererTest, public ::testing::WithParamInterface<MoveCase> {};

// Distance is measured from the last recorded point, not the last frame: 0.05 is too near 0, but
// 0.1 then reaches the limit, which itself counts as far enough. The first position is recorded
// without a move.
TEST_P(TrailRendererMoveTest, RecordsOnlyMovesOfAtLeastTheMinimumDistance) {
    for (float x : GetParam().xs)
        MoveAndTick({x, 0.0f, 0.0f});
    EXPECT_EQ(Xs(), GetParam().recorded);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, TrailRendererMoveTest,
    ::testing::Values(MoveCase{"standing", {1.0f, 1.0f, 1.0f}, {1.0f}},
                      MoveCase{"small steps add up", {0.0f, 0.05f, 0.1f, 0.15f, 0.2f}, {0.0f, 0.1f, 0.2f}},
                      MoveCase{"every step far enough", {0.0f, 0.5f, 1.0f}, {0.0f, 0.5f, 1.0f}},
                      MoveCase{"back and forth", {0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}}),
    [](const ::testing::TestParamInfo<MoveCase>& info) {
        // GoogleTest allows letters, digits and underscores in these names, so the spaces are
        // replaced.
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

// The two points are recorded six frames apart, less than the 15 they live, so the checks can find
// both present, then one, then none.
TEST_F(TrailRendererTest, PointsExpireAfterTheirTimeAndAStoppedTrailFadesOut) {
    auto tick = [this](int frames) {
        for (int i = 0; i < frames; ++i)
            engine->Tick(FRAME);
    };
    MoveAndTick({0.0f, 0.0f, 0.0f}); // frame 1: the first point
    tick(5);
    MoveAndTick({1.0f, 0.0f, 0.0f}); // frame 7: the second, 0.1 s younger
    trail->SetEmitting(false);
    // Still moving, but no longer emitting: nothing new, the old points stay until they are too old.
    MoveAndTick({2.0f, 0.0f, 0.0f});
    tick(4); // frame 13: the first point is 0.2 s old
    EXPECT_EQ(Xs(), (std::vector<float>{0.0f, 1.0f}));
    tick(6); // frame 19: 0.3 s and 0.2 s old
    EXPECT_EQ(Xs(), (std::vector<float>{1.0f}));
    tick(6); // frame 25: the second is 0.3 s old
    EXPECT_EQ(trail->positionCount(), 0u);
}

TEST_F(TrailRendererTest, PausedGameTimeKeepsThePoints) {
    MoveAndTick({0.0f, 0.0f, 0.0f});
    MoveAndTick({1.0f, 0.0f, 0.0f});
    // Sixty frames would be a second at normal speed, four times the points' lifetime.
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 60; ++i)
        engine->Tick(FRAME);
    EXPECT_EQ(trail->positionCount(), 2u);
    Time::SetTimeScale(1.0f);
}

TEST_F(TrailRendererTest, AFullBufferDropsItsOldestPoint) {
    // With so long a lifetime the buffer's size is what removes points here, not their age.
    trail->time = 100.0f;
    const size_t total = TrailRenderer::MAX_POINTS + 5;
    for (size_t i = 0; i < total; ++i)
        MoveAndTick({static_cast<float>(i), 0.0f, 0.0f});
    ASSERT_EQ(trail->positionCount(), TrailRenderer::MAX_POINTS);
    // Five points too many push out x = 0 to 4, so index 0 now holds 5.
    EXPECT_EQ(trail->GetPosition(0).x, 5.0f);
    EXPECT_EQ(trail->GetPosition(TrailRenderer::MAX_POINTS - 1).x, static_cast<float>(total - 1));
    // Steps of 1 throughout show that indices still run from oldest to newest with no gap.
    for (size_t i = 1; i < trail->positionCount(); ++i)
        EXPECT_EQ(trail->GetPosition(i).x, trail->GetPosition(i - 1).x + 1.0f) << i;
}

TEST_F(TrailRendererTest, ClearStartsANewRibbonAtTheCurrentPosition) {
    MoveAndTick({0.0f, 0.0f, 0.0f});
    MoveAndTick({1.0f, 0.0f, 0.0f});
    // Moved without a tick, so (5, 2) is not yet recorded when Clear runs; the next tick makes it
    // the first point of the new ribbon.
    object->transform().SetPosition({5.0f, 2.0f, 0.0f});
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0u);
    engine->Tick(FRAME);
    ASSERT_EQ(trail->positionCount(), 1u);
    EXPECT_EQ(trail->GetPosition(0).x, 5.0f);
    EXPECT_EQ(trail->GetPosition(0).y, 2.0f);
}

} // namespace
} // namespace engine
