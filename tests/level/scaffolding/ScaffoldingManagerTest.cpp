/*
 * Drives a scaffolding built from its template through a test engine and checks what can be
 * observed from outside: position, listener calls, particle counts, sprites and halo alpha. The
 * tests call Init before the behaviour they examine, trigger it, then advance game time with
 * Seconds or Tick before reading the result. Time moves only through those ticks, so the expected
 * moments (a 1 s lift, a 2 s damage face, a 2 s halo pass) are bracketed by readings a few frames
 * to either side. Placement, emission rates, faces and leaving are driven by tables of cases; the
 * remaining tests follow one sequence of calls.
 */
#include "level/scaffolding/ScaffoldingManager.h"

#include "ScaffoldingFixture.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <string>

namespace game {
namespace {

using testing::ScaffoldingTest;

// Taken from the template, so the expected positions below follow a change of its size.
constexpr float HEIGHT = ScaffoldingTemplates::HEIGHT;
// Heights are read from the collider's world bounds, so they carry float rounding.
constexpr float EPS = 1e-4f;

// Compares each axis on its own with the EPS tolerance; a miss is non-fatal, so the calling test
// carries on.
void ExpectNear(engine::Vec2 actual, engine::Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, EPS);
    EXPECT_NEAR(actual.y, expected.y, EPS);
}

// --- Placement -------------------------------------------------------------------------------

struct PlacementCase {
    // Serves both as the printed form of the case and as the suffix of the test's name, so it must
    // be unique in the table and hold only letters, digits or underscores.
    const char* name;
    float groundPosition;
    float startX;
};

// GoogleTest finds this overload through the namespace of the type; without it a failing case
// would be printed as raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes the engine and template set-up from ScaffoldingTest and adds only the parameter.
// WithParamInterface is used because the base already derives from ::testing::Test, which
// TestWithParam would bring in a second time.
class ScaffoldingPlacementTest : public ScaffoldingTest,
                                 public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(ScaffoldingPlacementTest, InitSitsItOnTheGroundAndAimsFollowersAtItsTop) {
    const PlacementCase& c = GetParam();
    // The height of 42 fits none of the grounds, so the check on y passes only if Init sets the
    // height itself; x has to survive Init unchanged.
    root->transform().SetPosition({c.startX, 42.0f, 0.0f});
    scaffolding->Init(c.groundPosition, true, &listener);

    // The root is at the middle of the height, so it ends up half a height above ground + 0.8. For
    // a ground of -6.5 that is -5.7 + HEIGHT / 2.
    const float y = c.groundPosition + 0.8f + HEIGHT / 2.0f;
    EXPECT_NEAR(scaffolding->GetHeight(), HEIGHT, EPS);
    EXPECT_FLOAT_EQ(root->transform().position().x, c.startX);
    EXPECT_NEAR(Y(), y, EPS);
    // No lift has been asked for yet, so the target is still zero and the follower position comes
    // from where the scaffolding stands.
    EXPECT_EQ(scaffolding->GetTargetPosition(), engine::Vec3::zero());
    const engine::Vec3 follow = scaffolding->TargetPositionForFollower();
    // Followers are aimed at x = 0 even when the scaffolding stands off centre, as in the row with
    // startX 1.25.
    EXPECT_FLOAT_EQ(follow.x, 0.0f);
    EXPECT_NEAR(follow.y, y + HEIGHT / 2.0f, EPS);
    EXPECT_FLOAT_EQ(scaffolding->GetPosition().x, c.startX);
    EXPECT_NEAR(scaffolding->GetPosition().y, y, EPS);
    EXPECT_EQ(root->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::RigidbodyType2D::Static);
    engine::GameObject* structure = scaffolding->StructureGameObject.Get();
    ASSERT_NE(structure, nullptr);
    EXPECT_TRUE(structure->activeInHierarchy());
    EXPECT_TRUE(structure->GetComponent<engine::SpriteRenderer>()->enabled());
    // Init stores no news for the listener: placing the scaffolding is not reported as a lift.
    EXPECT_TRUE(listener.calls.empty());
}

// The last argument turns each row's name into the test suffix, in place of a bare index.
INSTANTIATE_TEST_SUITE_P(Grounds, ScaffoldingPlacementTest,
                         ::testing::Values(PlacementCase{"ShippedLevels", -6.5f, 0.0f},
                                           PlacementCase{"AtZeroOffCentre", 0.0f, 1.25f},
                                           PlacementCase{"AboveTheOrigin", 3.25f, -0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Lift ------------------------------------------------------------------------------------

TEST_F(ScaffoldingTest, MoveUpTweensOntoTheTowerTopAndTellsTheListenerAtStartAndEnd) {
    // With a tower top of -2 the root should settle at -2 + HEIGHT / 4, so the lower part of the
    // scaffolding overlaps the tower, while followers are aimed at -2 + HEIGHT / 2. The 0.3 passed
    // as x is ignored: the target stays at x = 0.
    scaffolding->Init(-6.5f, true, &listener);
    const float startY = Y();
    const float towerTop = -2.0f;
    scaffolding->MoveUp({0.3f, towerTop, 0.0f});

    const engine::Vec2 target{0.0f, towerTop + HEIGHT / 4.0f};
    ExpectNear(scaffolding->GetTargetPosition().xy(), target);
    const engine::Vec3 follow = scaffolding->TargetPositionForFollower();
    ExpectNear(follow.xy(), {0.0f, towerTop + HEIGHT / 2.0f});
    // The start call arrives inside MoveUp itself, before a frame has run; the unchanged y below
    // shows that the movement waits for the first tick.
    ASSERT_EQ(listener.calls.size(), 1u);
    EXPECT_EQ(listener.calls[0].what, "MoveUp");
    ExpectNear(listener.calls[0].toPosition, target);
    EXPECT_FLOAT_EQ(Y(), startY);

    // OutBack runs past the target before it settles on it.
    float highest = startY;
    const double started = engine.GameTime();
    // The limit of 3 s of game time turns a missing end call into a failed assertion instead of an
    // endless loop.
    while (listener.calls.size() < 2 && engine.GameTime() - started < 3.0) {
        engine.Tick(FRAME);
        highest = std::max(highest, Y());
    }
    ASSERT_EQ(listener.calls.size(), 2u);
    EXPECT_EQ(listener.calls[1].what, "MovedUp");
    ExpectNear(listener.calls[1].toPosition, target);
    // The allowance of 2.5 frames, about 0.04 s, covers the tween starting and ending on whole
    // frames.
    EXPECT_NEAR(listener.calls[1].at - started, 1.0, 2.5 * FRAME);
    EXPECT_GT(highest, target.y + 0.1f);
    EXPECT_NEAR(Y(), target.y, EPS);
    // Another second shows that the scaffolding stays on its target and the end is not reported
    // twice.
    Seconds(1.0f);
    EXPECT_NEAR(Y(), target.y, EPS);
    EXPECT_EQ(listener.calls.size(), 2u);
}

// Each wait of 1.2 s outlasts the 1 s lift, so the first lift has ended before the second starts
// and the calls come in strict pairs. Both calls of a pair carry the same target: -4 + HEIGHT / 4,
// then -1 + HEIGHT / 4.
TEST_F(ScaffoldingTest, EachLiftReportsItsOwnTargetFromTheNextFloorTop) {
    scaffolding->Init(-6.5f, true, &listener);
    scaffolding->MoveUp({0.0f, -4.0f, 0.0f});
    Seconds(1.2f);
    scaffolding->MoveUp({0.0f, -1.0f, 0.0f});
    Seconds(1.2f);
    ASSERT_EQ(listener.calls.size(), 4u);
    const char* order[] = {"MoveUp", "MovedUp", "MoveUp", "MovedUp"};
    const float targets[] = {-4.0f + HEIGHT / 4, -4.0f + HEIGHT / 4, -1.0f + HEIGHT / 4, -1.0f + HEIGHT / 4};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(listener.calls[i].what, order[i]) << i;
        ExpectNear(listener.calls[i].toPosition, {0.0f, targets[i]});
    }
    EXPECT_NEAR(Y(), -1.0f + HEIGHT / 4, EPS);
}

TEST_F(ScaffoldingTest, ALiftStartedDuringAnotherReplacesIt) {
    // Two floors built within one lift: only the second lift ends, once, on its own target.
    scaffolding->Init(-6.5f, true, &listener);
    scaffolding->MoveUp({0.0f, -4.0f, 0.0f});
    // 0.3 s is 18 frames, well inside the first lift.
    Seconds(0.3f);
    scaffolding->MoveUp({0.0f, -1.0f, 0.0f});
    Seconds(1.5f);
    // Two starts and one end: the replaced lift never reports MovedUp. The 1.5 s wait would have
    // been long enough for a surviving first lift to add a fourth call.
    ASSERT_EQ(listener.calls.size(), 3u);
    EXPECT_EQ(listener.calls[2].what, "MovedUp");
    ExpectNear(listener.calls[2].toPosition, {0.0f, -1.0f + HEIGHT / 4});
    EXPECT_NEAR(Y(), -1.0f + HEIGHT / 4, EPS);
}

// --- Emission table --------------------------------------------------------------------------

struct EmissionCase {
    PerformanceGrade grade;
    // Particles per second, as is the rate below; the test of the running effects counts 30 and 80
    // after one second at the top grade.
    float smoke;
    float projectils;
};

void PrintTo(const EmissionCase& c, std::ostream* os) {
    *os << EnumName(c.grade);
}

class ScaffoldingEmissionTest : public ScaffoldingTest, public ::testing::WithParamInterface<EmissionCase> {};

// MISS and BAD share one row of values, so only the other grades can be told apart by their rates.
TEST_P(ScaffoldingEmissionTest, TheMeasureGradeSetsBothRates) {
    const EmissionCase& c = GetParam();
    scaffolding->Init(-6.5f, true, &listener);
    scaffolding->StartConstruction();
    ASSERT_NE(scaffolding->GetSmokeFx(), nullptr);
    ASSERT_NE(scaffolding->GetProjectilsFx(), nullptr);
    // Start from rates no grade gives, so every row shows its own values.
    scaffolding->GetSmokeFx()->SetEmissionRate(123.0f);
    scaffolding->GetProjectilsFx()->SetEmissionRate(321.0f);
    scaffolding->SetShortPeriodPerformanceGrade(c.grade);
    // Exact comparison works here because the rates are small whole numbers, which a float holds
    // without rounding.
    EXPECT_EQ(scaffolding->GetSmokeFx()->emissionRate(), c.smoke);
    EXPECT_EQ(scaffolding->GetProjectilsFx()->emissionRate(), c.projectils);
}

INSTANTIATE_TEST_SUITE_P(Grades, ScaffoldingEmissionTest,
                         ::testing::Values(EmissionCase{PerformanceGrade::MISS, 2.0f, 5.0f},
                                           EmissionCase{PerformanceGrade::BAD, 2.0f, 5.0f},
                                           EmissionCase{PerformanceGrade::GOOD, 4.0f, 10.0f},
                                           EmissionCase{PerformanceGrade::GREAT, 10.0f, 30.0f},
                                           EmissionCase{PerformanceGrade::PERFECT, 30.0f, 80.0f}),
                         [](const auto& info) { return std::string(EnumName(info.param.grade)); });

// GREAT first sets 10 and 30, so a rejected value that altered either rate would show. The rates
// can be set and read without StartConstruction.
TEST_F(ScaffoldingTest, AValueThatIsNoGradeRaisesOutOfRangeAndKeepsTheRates) {
    scaffolding->Init(-6.5f, true, &listener);
    scaffolding->SetShortPeriodPerformanceGrade(PerformanceGrade::GREAT);
    for (int bad : {-1, 5, 42}) {
        try {
            scaffolding->SetShortPeriodPerformanceGrade(static_cast<PerformanceGrade>(bad));
            // Reached only when nothing was thrown; it records the failure and lets the loop try
            // the remaining values.
            ADD_FAILURE() << "no error for " << bad;
        } catch (const std::out_of_range& e) {
            EXPECT_NE(std::string(e.what()).find("PerformanceGrade"), std::string::npos) << e.what();
        }
        EXPECT_EQ(scaffolding->GetSmokeFx()->emissionRate(), 10.0f);
        EXPECT_EQ(scaffolding->GetProjectilsFx()->emissionRate(), 30.0f);
    }
}

TEST_F(ScaffoldingTest, TheEffectsRunOnlyBetweenStartAndStopConstruction) {
    scaffolding->Init(-6.5f, true, &listener);
    engine::ParticleSystem* smoke = scaffolding->GetSmokeFx();
    engine::ParticleSystem* projectils = scaffolding->GetProjectilsFx();
    // A full second with the effects off, so that a count of zero means more than no frame having
    // run.
    Seconds(1.0f);
    EXPECT_FALSE(smoke->gameObject().activeInHierarchy());
    EXPECT_EQ(smoke->emittedCount() + projectils->emittedCount(), 0u);

    scaffolding->StartConstruction();
    scaffolding->SetShortPeriodPerformanceGrade(PerformanceGrade::PERFECT);
    Seconds(1.0f);
    EXPECT_TRUE(smoke->isPlaying());
    EXPECT_TRUE(projectils->isPlaying());
    // One second at the PERFECT rates of 30 and 80 per second gives exactly these totals.
    EXPECT_EQ(smoke->emittedCount(), 30u);
    EXPECT_EQ(projectils->emittedCount(), 80u);

    scaffolding->StopConstruction();
    EXPECT_FALSE(smoke->gameObject().activeInHierarchy());
    EXPECT_FALSE(projectils->gameObject().activeInHierarchy());
    // Stopping also removes the particles still alive. emittedCount is a running total and keeps
    // its 30 and 80, so the later checks prove that nothing new was emitted.
    EXPECT_EQ(smoke->particleCount() + projectils->particleCount(), 0);
    Seconds(1.0f);
    EXPECT_EQ(smoke->emittedCount(), 30u);
    EXPECT_EQ(projectils->emittedCount(), 80u);
}

// --- Faces -----------------------------------------------------------------------------------

struct FaceCase {
    PerformanceGrade grade;
    const char* sprite;
};

void PrintTo(const FaceCase& c, std::ostream* os) {
    *os << EnumName(c.grade);
}

class ScaffoldingFaceTest : public ScaffoldingTest, public ::testing::WithParamInterface<FaceCase> {};

// The normal face is checked before the grade is applied, so the graded sprite is known to come
// from the update, and again after the reset.
TEST_P(ScaffoldingFaceTest, EachGradeShowsItsFace) {
    scaffolding->Init(-6.5f, true, &listener);
    EXPECT_EQ(scaffolding->GetFaceSprite(), ScaffoldingTemplates::NORMAL_FACE_SPRITE);
    scaffolding->UpdateFaceAccordingToPerformance(GetParam().grade);
    EXPECT_EQ(scaffolding->GetFaceSprite(), GetParam().sprite);
    scaffolding->ResetFaceFeedback();
    EXPECT_EQ(scaffolding->GetFaceSprite(), ScaffoldingTemplates::NORMAL_FACE_SPRITE);
}

INSTANTIATE_TEST_SUITE_P(
    Grades, ScaffoldingFaceTest,
    ::testing::Values(FaceCase{PerformanceGrade::MISS, ScaffoldingTemplates::MISS_FACE_SPRITE},
                      FaceCase{PerformanceGrade::BAD, ScaffoldingTemplates::BAD_FACE_SPRITE},
                      FaceCase{PerformanceGrade::GOOD, ScaffoldingTemplates::GOOD_FACE_SPRITE},
                      FaceCase{PerformanceGrade::GREAT, ScaffoldingTemplates::GREAT_FACE_SPRITE},
                      FaceCase{PerformanceGrade::PERFECT, ScaffoldingTemplates::PERFECT_FACE_SPRITE}),
    [](const auto& info) { return std::string(EnumName(info.param.grade)); });

// Unlike the emission rates, an unknown grade raises no error here. GOOD is set first so that
// falling back to the normal face would be noticed.
TEST_F(ScaffoldingTest, AValueThatIsNoGradeLeavesTheFaceAsItIs) {
    scaffolding->Init(-6.5f, true, &listener);
    scaffolding->UpdateFaceAccordingToPerformance(PerformanceGrade::GOOD);
    scaffolding->UpdateFaceAccordingToPerformance(static_cast<PerformanceGrade>(9));
    EXPECT_EQ(scaffolding->GetFaceSprite(), ScaffoldingTemplates::GOOD_FACE_SPRITE);
}

// The readings fall at 1.9 s and 2.05 s, on both sides of the 2 s limit. PERFECT is shown first to
// prove that the timer returns to the normal face, not to the one shown before the damage.
TEST_F(ScaffoldingTest, TheDamageFaceStaysTwoSecondsThenTheNormalFaceReturns) {
    scaffolding->Init(-6.5f, true, &listener);
    scaffolding->UpdateFaceAccordingToPerformance(PerformanceGrade::PERFECT);
    scaffolding->ShowDamagesFeedback();
    EXPECT_EQ(scaffolding->GetFaceSprite(), ScaffoldingTemplates::DAMAGES_FACE_SPRITE);
    Seconds(1.9f);
    EXPECT_EQ(scaffolding->GetFaceSprite(), ScaffoldingTemplates::DAMAGES_FACE_SPRITE);
    Seconds(0.15f);
    EXPECT_EQ(scaffolding->GetFaceSprite(), ScaffoldingTemplates::NORMAL_FACE_SPRITE);
}

TEST_F(ScaffoldingTest, ASecondAttackStartsTheTwoSecondsAgain) {
    scaffolding->Init(-6.5f, true, &listener);
    scaffolding->ShowDamagesFeedback();
    Seconds(1.5f);
    scaffolding->ShowDamagesFeedback();
    Seconds(1.5f); // 3 s after the first attack, 1.5 s after the second
    EXPECT_EQ(scaffolding->GetFaceSprite(), ScaffoldingTemplates::DAMAGES_FACE_SPRITE);
    // Now 2.1 s after the second attack, so the restarted timer has run out.
    Seconds(0.6f);
    EXPECT_EQ(scaffolding->GetFaceSprite(), ScaffoldingTemplates::NORMAL_FACE_SPRITE);
}

TEST_F(ScaffoldingTest, ResettingTheFaceCancelsTheDamageTimer) {
    scaffolding->Init(-6.5f, true, &listener);
    scaffolding->ShowDamagesFeedback();
    Seconds(0.5f);
    scaffolding->ResetFaceFeedback();
    EXPECT_EQ(scaffolding->GetFaceSprite(), ScaffoldingTemplates::NORMAL_FACE_SPRITE);
    scaffolding->UpdateFaceAccordingToPerformance(PerformanceGrade::GREAT);
    // This ends 3 s after the attack, past the moment at 2 s when the damage timer would have
    // fired.
    Seconds(2.5f);
    // A timer left running would have put the normal face over the step's grade.
    EXPECT_EQ(scaffolding->GetFaceSprite(), ScaffoldingTemplates::GREAT_FACE_SPRITE);
}

// --- Halo ------------------------------------------------------------------------------------

class ScaffoldingHaloTest : public ScaffoldingTest {
protected:
    // Looked up anew on each call; the alpha can also be read while the halo object is inactive,
    // which the switching-off test relies on.
    engine::GameObject* Halo() const { return scaffolding->StructureHaloGameObject.Get(); }
    float HaloAlpha() const { return Halo()->GetComponent<engine::SpriteRenderer>()->color().a; }
};

// One pass lasts 2 s: alpha climbs from 0 to about 1 in the first second and falls back in the
// next. At 2.5 s it is above 0.5 again, which only a second pass explains. The 0.05 margins allow
// for frame steps.
TEST_F(ScaffoldingHaloTest, FlashingFadesInAndOutAndStartsAgainWhileOn) {
    scaffolding->Init(-6.5f, true, &listener);
    ASSERT_FALSE(Halo()->activeSelf());
    scaffolding->TurnHaloFlashingOnOff(true);
    EXPECT_TRUE(scaffolding->HaloFlashing);
    EXPECT_TRUE(Halo()->activeSelf());
    EXPECT_FLOAT_EQ(HaloAlpha(), 0.0f);
    Seconds(1.0f);
    EXPECT_GT(HaloAlpha(), 0.95f);
    Seconds(1.0f);
    EXPECT_LT(HaloAlpha(), 0.05f);
    Seconds(0.5f);
    EXPECT_GT(HaloAlpha(), 0.5f) << "the second flash";
    ASSERT_NE(scaffolding->GetHaloSequence(), nullptr);
    EXPECT_TRUE(scaffolding->GetHaloSequence()->IsActive());
}

// Switching off hides the object at once but lets the current pass run out. Switched off at 2.5 s,
// the sequence is still active at 3.9 s and gone at 4.1 s.
TEST_F(ScaffoldingHaloTest, TurningOffHidesAtOnceAndTheSequenceEndsAtItsNextCompletion) {
    scaffolding->Init(-6.5f, true, &listener);
    scaffolding->TurnHaloFlashingOnOff(true);
    Seconds(2.5f); // half way into the second fade in
    // Held by the test so that its state can still be asked once GetHaloSequence returns null.
    auto sequence = scaffolding->GetHaloSequence();
    ASSERT_NE(sequence, nullptr);
    scaffolding->TurnHaloFlashingOnOff(false);
    EXPECT_FALSE(scaffolding->HaloFlashing);
    EXPECT_FALSE(Halo()->activeSelf());
    EXPECT_TRUE(sequence->IsActive());
    Seconds(1.4f); // the second pass ends just after 4 s
    EXPECT_TRUE(sequence->IsActive()) << "still fading out";
    Seconds(0.2f);
    EXPECT_FALSE(sequence->IsActive());
    EXPECT_EQ(scaffolding->GetHaloSequence(), nullptr);
    EXPECT_FALSE(Halo()->activeSelf());
    const float alpha = HaloAlpha();
    // Longer than a whole 2 s pass, so a flash that had started again would have changed the alpha
    // on the way.
    Seconds(2.5f);
    EXPECT_FLOAT_EQ(HaloAlpha(), alpha) << "no further flash";
}

// The second switch-on ends the first sequence at once and starts a new one, so two never fade the
// same halo against each other.
TEST_F(ScaffoldingHaloTest, SwitchingOnTwiceKeepsOneSequence) {
    scaffolding->Init(-6.5f, true, &listener);
    scaffolding->TurnHaloFlashingOnOff(true);
    Seconds(0.5f);
    auto first = scaffolding->GetHaloSequence();
    scaffolding->TurnHaloFlashingOnOff(true);
    auto second = scaffolding->GetHaloSequence();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_FALSE(first->IsActive());
    EXPECT_TRUE(second->IsActive());
    scaffolding->TurnHaloFlashingOnOff(false);
    // 2.2 s outlasts the new sequence's 2 s pass, after which it sees the halo switched off and
    // does not repeat.
    Seconds(2.2f);
    EXPECT_FALSE(second->IsActive());
    EXPECT_FALSE(Halo()->activeSelf());
}

// --- Leaving ---------------------------------------------------------------------------------

struct LeaveCase {
    const char* name;
    // Height of the camera's centre in world units; adding the orthographic size of 9.5 gives the
    // top of the view.
    float cameraY;
    float duration;
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class ScaffoldingLeaveTest : public ScaffoldingTest, public ::testing::WithParamInterface<LeaveCase> {};

// The factor 1.2 applies to the world y of the view's top, not to a distance from the scaffolding.
// A camera at 0 gives 1.2 * 9.5 = 11.4, and one at 4 gives 1.2 * 13.5 = 16.2.
TEST_P(ScaffoldingLeaveTest, LeavesToOnePointTwoScreenHeightsWithAnInBackStart) {
    const LeaveCase& c = GetParam();
    cameraObject->transform().SetPosition({0.0f, c.cameraY, -10.0f});
    scaffolding->Init(-6.5f, true, &listener);
    // Has to come after Init, which would otherwise replace this height with the one on the
    // ground.
    root->transform().SetPosition({0.0f, c.cameraY - 2.0f, 0.0f});
    const float startY = Y();
    scaffolding->LeaveConstruction(c.duration);
    // The top of the view in world units: the camera's y plus its orthographic size.
    const float targetY = 1.2f * (c.cameraY + 9.5f);
    float lowest = startY;
    // Two frames more than the duration, so the tween has surely finished: 0.5 s gives 30 + 2 = 32
    // frames.
    const int frames = static_cast<int>(c.duration * 60.0f + 0.5f) + 2;
    for (int i = 0; i < frames; ++i) {
        engine.Tick(FRAME);
        // Tracks the lowest point, because the pull-back happens during the tween and is gone from
        // the final position.
        lowest = std::min(lowest, Y());
    }
    EXPECT_NEAR(Y(), targetY, 1e-3f);
    EXPECT_LT(lowest, startY) << "InBack first pulls back";
    EXPECT_FLOAT_EQ(root->transform().position().x, 0.0f);
}

// The raised camera tells a target taken from the view apart from a fixed height, and the 2 s row
// shows that the duration passed in is used.
INSTANTIATE_TEST_SUITE_P(Views, ScaffoldingLeaveTest,
                         ::testing::Values(LeaveCase{"GroundView", 0.0f, 0.5f},
                                           LeaveCase{"FollowedUpTheTower", 4.0f, 0.5f},
                                           LeaveCase{"SlowLeave", 0.0f, 2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace game
