/*
 * Drives ParticleSystem step by step and compares its counts, particle states and drawn pixels
 * with values worked out by hand. A test fills a ParticleSystemSettings, usually starting from
 * LongLived, creates the system and then advances either the whole engine through Frames or the
 * one system through Simulate. While no particle dies, particleCount equals the number thrown,
 * which is rate times played time. The seeding tests run separate engines in turn and compare
 * whole particle lists.
 */
#include "engine/fx/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/TestEngine.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

namespace engine {
namespace {

// Sixty ticks make one second of play, and the expected counts below are worked out from that
// step.
constexpr float FRAME = 1.0f / 60.0f;

void Frames(Engine& engine, int n) {
    for (int i = 0; i < n; ++i)
        engine.Tick(FRAME);
}

// Particles that outlive the test, so the count is the number thrown.
ParticleSystemSettings LongLived(float rate, int pool = 500) {
    ParticleSystemSettings s;
    s.sprite = "red";
    s.rateOverTime = rate;
    s.maxParticles = pool;
    // Equal bounds fix the value, here and for speed and size in the tests, so the result can be
    // predicted exactly.
    s.lifetimeMin = s.lifetimeMax = 100.0f;
    return s;
}

// Built as a template builds it: the settings are in place before the component comes to life.
ParticleSystem* MakeSystem(const ParticleSystemSettings& settings, const char* name = "Fx") {
    // The scope lasts until the function returns, so the component starts with playOnEnable, pool
    // size and seed already set.
    ConstructionScope scope;
    ParticleSystem* fx = GameObject::Create(name)->AddComponent<ParticleSystem>();
    fx->SetSettings(settings);
    return fx;
}

// One rate and run length. The expected count is the whole part of rate * frames / 60: 2 per
// second for 29 frames owes 0.97 and throws nothing, while the 30th frame brings it to 1. Rounding
// in the carried fraction must not push that particle to a later frame.
struct RateCase {
    const char* name;
    float rate;
    int frames;
    int expected;
};

void PrintTo(const RateCase& c, std::ostream* os) {
    *os << c.name;
}

class ParticleRateTest : public ::testing::TestWithParam<RateCase> {};

// No particle dies here and none meets a full pool, as the largest case needs 300 of 500 places.
// At 600 per second a frame throws 10, so emission must not be limited to one particle a frame.
TEST_P(ParticleRateTest, EmitsTheRateTimesThePlayedTime) {
    const RateCase& c = GetParam();
    game::testing::TestEngine engine;
    ParticleSystem* fx = MakeSystem(LongLived(c.rate));
    Frames(*engine, c.frames);
    EXPECT_EQ(fx->particleCount(), c.expected);
    EXPECT_EQ(fx->emittedCount(), static_cast<uint64_t>(c.expected));
    EXPECT_EQ(fx->droppedCount(), 0u);
}

// Rates of the scaffolding's table and the edges: nothing at 0, fractions carried between frames.
INSTANTIATE_TEST_SUITE_P(Rates, ParticleRateTest,
                         ::testing::Values(RateCase{"ZeroEmitsNothing", 0.0f, 120, 0},
                                           RateCase{"TwoPerSecondHalfASecond", 2.0f, 30, 1},
                                           RateCase{"TwoPerSecondJustUnderHalf", 2.0f, 29, 0},
                                           RateCase{"FivePerSecondTwoSeconds", 5.0f, 120, 10},
                                           RateCase{"ThirtyPerSecondOneSecond", 30.0f, 60, 30},
                                           RateCase{"EightyPerSecondOneSecond", 80.0f, 60, 80},
                                           RateCase{"FasterThanTheFrameRate", 600.0f, 30, 300}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParticleSystemTest, ANewRateTakesOverFromTheNextFrame) {
    game::testing::TestEngine engine;
    ParticleSystem* fx = MakeSystem(LongLived(2.0f));
    Frames(*engine, 60);
    EXPECT_EQ(fx->particleCount(), 2);
    fx->SetEmissionRate(30.0f);
    EXPECT_EQ(fx->emissionRate(), 30.0f);
    Frames(*engine, 60);
    EXPECT_EQ(fx->particleCount(), 32);
    // A negative rate is stored as 0 rather than kept.
    fx->SetEmissionRate(-4.0f);
    EXPECT_EQ(fx->emissionRate(), 0.0f);
    Frames(*engine, 60);
    EXPECT_EQ(fx->particleCount(), 32);
}

// The rate is far above what a pool of 5 can serve. Particles owed while it is full count as
// dropped rather than being saved up, so emitted and dropped together still give rate times time.
TEST(ParticleSystemTest, TheFixedPoolBoundsTheParticlesAndNeverGrows) {
    game::testing::TestEngine engine;
    ParticleSystemSettings s = LongLived(100.0f, 5);
    s.lifetimeMin = s.lifetimeMax = 0.5f;
    ParticleSystem* fx = MakeSystem(s);
    // Read before the first tick: the pool must be reserved by then, since a later reallocation
    // would change the figure.
    const size_t capacity = fx->particles().capacity();
    EXPECT_GE(capacity, 5u);
    int most = 0;
    for (int i = 0; i < 120; ++i) {
        engine->Tick(FRAME);
        most = std::max(most, fx->particleCount());
        ASSERT_EQ(fx->particles().capacity(), capacity) << "frame " << i;
    }
    EXPECT_EQ(most, 5);
    // Two seconds at 100 per second is 200 owed; the pool refills as its particles die.
    EXPECT_EQ(fx->emittedCount() + fx->droppedCount(), 200u);
    EXPECT_GT(fx->droppedCount(), 100u);
    // Emit returns how many it threw, which is 0 with the pool still full.
    EXPECT_EQ(fx->Emit(3), 0);
}

// Stopping halts emission while ageing goes on. At 20 per second, ten particles are thrown in the
// first half second, and each lives one second.
TEST(ParticleSystemTest, StopEndsEmissionAndLetsTheLivingParticlesFinish) {
    game::testing::TestEngine engine;
    ParticleSystemSettings s = LongLived(20.0f);
    s.lifetimeMin = s.lifetimeMax = 1.0f;
    ParticleSystem* fx = MakeSystem(s);
    Frames(*engine, 30);
    ASSERT_EQ(fx->particleCount(), 10);
    fx->Stop();
    EXPECT_TRUE(fx->isStopped());
    EXPECT_TRUE(fx->IsAlive());
    Frames(*engine, 30);
    EXPECT_EQ(fx->emittedCount(), 10u);
    // After one second of play even the earliest particle, thrown a few frames in, is younger than
    // its lifetime.
    EXPECT_GT(fx->particleCount(), 0);
    // This reaches 100 frames, or 1.67 s, past the death of the last particle, which was thrown by
    // 0.5 s.
    Frames(*engine, 40);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_FALSE(fx->IsAlive());
    fx->Play();
    Frames(*engine, 30);
    EXPECT_EQ(fx->particleCount(), 10);
}

TEST(ParticleSystemTest, StopWithClearAndDeactivationDropEveryParticle) {
    game::testing::TestEngine engine;
    ParticleSystem* fx = MakeSystem(LongLived(20.0f));
    Frames(*engine, 30);
    ASSERT_EQ(fx->particleCount(), 10);
    fx->Stop(true);
    EXPECT_EQ(fx->particleCount(), 0);

    fx->Play();
    Frames(*engine, 30);
    ASSERT_EQ(fx->particleCount(), 10);
    // Deactivation clears the particles as Stop(true) does and leaves the system stopped, so ticks
    // while inactive add nothing.
    fx->gameObject().SetActive(false);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_TRUE(fx->isStopped());
    Frames(*engine, 30);
    EXPECT_EQ(fx->particleCount(), 0);
    // Activating the object plays again, as the scaffolding's effects expect.
    fx->gameObject().SetActive(true);
    Frames(*engine, 30);
    EXPECT_EQ(fx->particleCount(), 10);
}

TEST(ParticleSystemTest, WithoutPlayOnEnableNothingIsThrownUntilPlay) {
    game::testing::TestEngine engine;
    ParticleSystemSettings s = LongLived(20.0f);
    // Has to be set before MakeSystem, because it takes effect when the component is enabled.
    s.playOnEnable = false;
    ParticleSystem* fx = MakeSystem(s);
    Frames(*engine, 30);
    EXPECT_EQ(fx->particleCount(), 0);
    fx->Play();
    Frames(*engine, 30);
    EXPECT_EQ(fx->particleCount(), 10);
}

TEST(ParticleSystemTest, PauseFreezesEmissionAndMotion) {
    game::testing::TestEngine engine;
    ParticleSystemSettings s = LongLived(20.0f);
    s.speedMin = s.speedMax = 2.0f;
    ParticleSystem* fx = MakeSystem(s);
    Frames(*engine, 30);
    fx->Pause();
    EXPECT_TRUE(fx->isPaused());
    // A copy, not a reference, or the live list would be compared with itself. The comparison
    // below can be exact because a paused particle is not stepped.
    const std::vector<ParticleSystem::Particle> before = fx->particles();
    Frames(*engine, 30);
    ASSERT_EQ(fx->particles().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(fx->particles()[i].position, before[i].position);
        EXPECT_EQ(fx->particles()[i].age, before[i].age);
    }
    fx->Play();
    Frames(*engine, 30);
    EXPECT_EQ(fx->particleCount(), 20);
}

TEST(ParticleSystemTest, ATimeScaleOfZeroFreezesItToo) {
    game::testing::TestEngine engine;
    ParticleSystem* fx = MakeSystem(LongLived(20.0f));
    Frames(*engine, 30);
    // Ticks go on but no game time passes, so nothing is owed for these 60 frames and the count
    // later resumes from 10.
    Time::SetTimeScale(0.0f);
    Frames(*engine, 60);
    EXPECT_EQ(fx->particleCount(), 10);
    Time::SetTimeScale(1.0f);
    Frames(*engine, 30);
    EXPECT_EQ(fx->particleCount(), 20);
}

TEST(ParticleSystemTest, ParticlesStartAtTheEmitterAndMoveUnderGravityInWorldSpace) {
    game::testing::TestEngine engine;
    ParticleSystemSettings s = LongLived(0.0f);
    s.speedMin = s.speedMax = 3.0f;
    // Angle 0 points along +x, so x moves 3 units in a second and gravity alone changes y.
    s.direction = 0.0f;
    s.spread = 0.0f;
    s.gravity = {0.0f, -10.0f};
    s.emitterOffset = {0.0f, 1.0f};
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({2.0f, 5.0f, 0.0f});
    ParticleSystem* fx = GameObject::Create("Fx", &parent->transform())->AddComponent<ParticleSystem>();
    fx->SetSettings(s);
    fx->transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    // Emission uses the world position: parent (2, 5) plus local (1, 0) plus emitter offset (0, 1)
    // gives (3, 6).
    ASSERT_EQ(fx->Emit(1), 1);
    const ParticleSystem::Particle& p = fx->particles()[0];
    EXPECT_FLOAT_EQ(p.position.x, 3.0f);
    EXPECT_FLOAT_EQ(p.position.y, 6.0f);

    // The emitter moving away leaves the thrown particle on its own path.
    parent->transform().SetPosition({-4.0f, 0.0f, 0.0f});
    for (int i = 0; i < 60; ++i)
        fx->Simulate(FRAME);
    const ParticleSystem::Particle& q = fx->particles()[0];
    EXPECT_NEAR(q.velocity.x, 3.0f, 1e-4f);
    EXPECT_NEAR(q.velocity.y, -10.0f, 1e-3f);
    EXPECT_NEAR(q.position.x, 6.0f, 1e-3f);
    // One second of a fall from 6 at -10: about 1 (the step method lands within a frame's fall).
    EXPECT_NEAR(q.position.y, 1.0f, 0.1f);
}

// An age and what a particle shows at it. A negative size marks a case where the particle must be
// gone; its other values are then not read.
struct LifeCase {
    const char* name;
    float age;
    float size;
    float alpha;
    float red;
};

void PrintTo(const LifeCase& c, std::ostream* os) {
    *os << c.name;
}

class ParticleLifeTest : public ::testing::TestWithParam<LifeCase> {};

// Size and colour run linearly over age / lifetime. At 0.5 of 2 seconds a quarter has passed: size
// is 0.5 * (1 + 0.25 * 2) = 0.75, and alpha and red are 0.75.
TEST_P(ParticleLifeTest, SizeAndColourFollowTheAge) {
    const LifeCase& c = GetParam();
    game::testing::TestEngine engine;
    ParticleSystemSettings s = LongLived(0.0f);
    s.lifetimeMin = s.lifetimeMax = 2.0f;
    s.sizeMin = s.sizeMax = 0.5f;
    s.endSizeFactor = 3.0f;
    s.startColor = {1.0f, 0.0f, 0.0f, 1.0f};
    s.endColor = {0.0f, 0.0f, 0.0f, 0.0f};
    ParticleSystem* fx = MakeSystem(s);
    ASSERT_EQ(fx->Emit(1), 1);
    // The full age is taken in one step. A step of 0 must leave the newborn alive, and reaching
    // the lifetime exactly kills it.
    fx->Simulate(c.age);
    if (c.size < 0.0f) {
        EXPECT_EQ(fx->particleCount(), 0);
        return;
    }
    ASSERT_EQ(fx->particleCount(), 1);
    const ParticleSystem::Particle& p = fx->particles()[0];
    EXPECT_NEAR(fx->SizeOf(p), c.size, 1e-5f);
    EXPECT_NEAR(fx->ColorOf(p).a, c.alpha, 1e-5f);
    EXPECT_NEAR(fx->ColorOf(p).r, c.red, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Ages, ParticleLifeTest,
                         ::testing::Values(LifeCase{"Birth", 0.0f, 0.5f, 1.0f, 1.0f},
                                           LifeCase{"Quarter", 0.5f, 0.75f, 0.75f, 0.75f},
                                           LifeCase{"Half", 1.0f, 1.0f, 0.5f, 0.5f},
                                           LifeCase{"JustBeforeDeath", 1.9f, 1.45f, 0.05f, 0.05f},
                                           LifeCase{"DeadAtItsLifetime", 2.0f, -1.0f, 0.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The spread is a half angle: 90 with 30 gives directions from 60 to 120 degrees. No time is
// stepped, so positions are still the spawn points around the origin.
TEST(ParticleSystemTest, DrawsOfTheRandomRangesStayInside) {
    game::testing::TestEngine engine;
    ParticleSystemSettings s = LongLived(0.0f);
    s.lifetimeMin = 50.0f;
    s.lifetimeMax = 60.0f;
    s.speedMin = 1.0f;
    s.speedMax = 2.0f;
    s.direction = 90.0f;
    s.spread = 30.0f;
    s.sizeMin = 0.2f;
    s.sizeMax = 0.4f;
    s.emitterHalfExtents = {3.0f, 0.5f};
    ParticleSystem* fx = MakeSystem(s);
    ASSERT_EQ(fx->Emit(200), 200);
    float lowSize = 1.0f, highSize = 0.0f;
    for (const auto& p : fx->particles()) {
        EXPECT_LE(std::fabs(p.position.x), 3.0f);
        EXPECT_LE(std::fabs(p.position.y), 0.5f);
        float speed = p.velocity.Magnitude();
        EXPECT_GE(speed, 1.0f - 1e-4f);
        EXPECT_LE(speed, 2.0f + 1e-4f);
        float angle = std::atan2(p.velocity.y, p.velocity.x) * 57.2957795f;
        EXPECT_GE(angle, 60.0f - 1e-3f);
        EXPECT_LE(angle, 120.0f + 1e-3f);
        EXPECT_GE(p.lifetime, 50.0f);
        EXPECT_LE(p.lifetime, 60.0f);
        lowSize = std::min(lowSize, p.startSize);
        highSize = std::max(highSize, p.startSize);
    }
    // Two hundred draws spread over the range rather than sticking to one value.
    EXPECT_LT(lowSize, 0.25f);
    EXPECT_GT(highSize, 0.35f);
}

// Settings with a spread in position, direction and speed, so different seeds give different
// lists. A seed of 0, the default in TwoSystems, leaves the system without a fixed one of its own.
ParticleSystemSettings Scattered(uint64_t ownSeed) {
    ParticleSystemSettings s = LongLived(30.0f);
    s.speedMin = 1.0f;
    s.speedMax = 4.0f;
    s.spread = 60.0f;
    s.gravity = {0.0f, -3.0f};
    s.emitterHalfExtents = {2.0f, 0.2f};
    s.randomSeed = ownSeed;
    return s;
}

struct SeededRun {
    std::vector<ParticleSystem::Particle> first;
    std::vector<ParticleSystem::Particle> second;
    uint32_t engineDraw = 0;
};

// Two systems in one engine run, then what the engine's own generator gives next.
SeededRun TwoSystems(uint64_t engineSeed, uint64_t firstSeed = 0, uint64_t secondSeed = 0) {
    EngineSettings settings;
    settings.seed = engineSeed;
    game::testing::TestEngine engine(game::testing::TestEngine::Systems{}, settings);
    ParticleSystem* a = MakeSystem(Scattered(firstSeed), "A");
    ParticleSystem* b = MakeSystem(Scattered(secondSeed), "B");
    Frames(*engine, 90);
    // Evaluated before the local engine is destroyed; the particle lists are copied and the draw
    // comes last.
    return {a->particles(), b->particles(), Random::Instance().NextUInt()};
}

// Age and lifetime are left out. Floats are compared exactly, as repeated runs do the same
// arithmetic.
bool SameParticles(const std::vector<ParticleSystem::Particle>& a,
                   const std::vector<ParticleSystem::Particle>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!(a[i].position == b[i].position) || !(a[i].velocity == b[i].velocity) ||
            a[i].startSize != b[i].startSize)
            return false;
    return true;
}

TEST(ParticleSystemTest, EveryRunThrowsTheSameParticles) {
    SeededRun one = TwoSystems(7);
    // 30 per second for 1.5 seconds. Asserting the size first rules out two empty lists passing as
    // equal.
    ASSERT_EQ(one.first.size(), 45u);
    SeededRun again = TwoSystems(7);
    EXPECT_TRUE(SameParticles(one.first, again.first));
    EXPECT_TRUE(SameParticles(one.second, again.second));
    // Two systems of one run do not throw in lockstep.
    EXPECT_FALSE(SameParticles(one.first, one.second));
}

TEST(ParticleSystemTest, AnOwnSeedFixesTheParticles) {
    SeededRun one = TwoSystems(7, 99, 99);
    EXPECT_TRUE(SameParticles(one.first, one.second));
    EXPECT_FALSE(SameParticles(one.first, TwoSystems(7, 100, 99).first));
}

// Both runs seed the engine with 7 and tick 90 frames; had the effects drawn from
// Random::Instance(), the next value would be expected to differ.
TEST(ParticleSystemTest, EffectsLeaveTheEngineRandomSequenceAlone) {
    EngineSettings settings;
    settings.seed = 7;
    uint32_t untouched = 0;
    {
        // The block ends this engine before TwoSystems builds the next, so the two do not exist
        // together.
        game::testing::TestEngine engine(game::testing::TestEngine::Systems{}, settings);
        Frames(*engine, 90);
        untouched = Random::Instance().NextUInt();
    }
    EXPECT_EQ(TwoSystems(7).engineDraw, untouched);
}

TEST(ParticleSystemTest, DrawsEachParticleWhereItIs) {
    test::ScopedRoots roots(test::RenderTestData());
    test::TempDir dir;
    game::testing::TestEngine engine;
    // 54 x 96 pixels over a view 10 units high: 9.6 pixels per unit, the centre at (27, 48).
    Renderer* renderer = engine.AddRenderer(54, 96);
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    ParticleSystemSettings s = LongLived(0.0f);
    s.speedMin = s.speedMax = 0.0f;
    s.sizeMin = s.sizeMax = 1.0f;
    ParticleSystem* fx = MakeSystem(s);
    fx->transform().SetPosition({2.0f, 2.0f, 0.0f});
    ASSERT_EQ(fx->Emit(1), 1);
    fx->transform().SetPosition({-2.0f, -2.0f, 0.0f});
    ASSERT_EQ(fx->Emit(1), 1);

    std::string file = dir.File("particles.png");
    renderer->RequestScreenshot(file);
    // The request is served by this tick, after which the file can be read.
    engine->Tick(FRAME);
    test::Picture shot(file);
    ASSERT_TRUE(shot.ok());
    // 2 units * 9.6 is 19.2 pixels, and a particle covers about 4.8 to either side. At counts y
    // upwards: the point above right is red, the one below right is not.
    EXPECT_TRUE(shot.At(27 + 19, 48 + 19).Near(255, 0, 0));
    EXPECT_TRUE(shot.At(27 - 19, 48 - 19).Near(255, 0, 0));
    EXPECT_FALSE(shot.At(27, 48).Near(255, 0, 0));
    EXPECT_FALSE(shot.At(27 + 19, 48 - 19).Near(255, 0, 0));

    // A stopped and cleared system draws nothing.
    fx->Stop(true);
    std::string empty = dir.File("empty.png");
    renderer->RequestScreenshot(empty);
    engine->Tick(FRAME);
    test::Picture none(empty);
    ASSERT_TRUE(none.ok());
    EXPECT_EQ(none.CountNear(0, 0, 54, 96, 255, 0, 0), 0);
}

} // namespace
} // namespace engine
