// The worker manager: making and placing the two workers, riding the scaffolding, the construction
// penalty of disabled measures, the tap and EMP hand-over and the leaving flight.

#include "WorkersTestFixture.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/tween/Tweens.h"
#include "frame/fx/FxStateManager.h"
#include "frame/fx/TapWave.h"
#include "frame/touch/FingerTapCollisionDetector.h"
#include "level/workers/EmpMachine.h"

#include <cmath>

namespace game::workers_testing {
namespace {

class WorkerManagerTest : public WorkersTest {};

// Creates the workers without showing them. Init goes first, as it hands over the rhythm, the EMP
// setting and the listener.
TEST_F(WorkerManagerTest, CreatesTwoInactiveNumberedWorkersOnTheScaffolding) {
    manager->Init(Rhythm(), true, &recorder);
    manager->CreateWorkers();
    std::vector<Worker*> workers = manager->Workers();
    ASSERT_EQ(workers.size(), 2u);
    EXPECT_EQ(workers[0]->gameObject().name(), "Worker1");
    EXPECT_EQ(workers[1]->gameObject().name(), "Worker2");
    for (Worker* worker : workers) {
        EXPECT_FALSE(worker->gameObject().activeSelf());
        EXPECT_EQ(worker->transform().parent(), &manager->transform());
        EXPECT_EQ(worker->ScaffoldingGameObject.Get(), scaffolding);
        EXPECT_EQ(worker->gameObject().tag(), "Worker");
    }
}

// Places the scaffolding off centre, so that a position taken from the screen instead of the
// scaffolding would show up, then lifts it and expects the workers to follow within one frame.
TEST_F(WorkerManagerTest, ShownWorkersStandOnTheScaffoldingOnTheirSideAndRideItUp) {
    scaffolding->transform().SetPosition({0.5f, -4.0f, 0.0f});
    std::vector<Worker*> workers = ShowWorkers();
    ASSERT_EQ(workers.size(), 2u);
    // A quarter of the scaffolding's width each side of its centre; on its top, by half the
    // worker's own height.
    const float top = -4.0f + SCAFFOLDING_SIZE.y + workers[0]->GetSize().y * 0.5f;
    struct Expected {
        float x;
        Position side;
    };
    const Expected expected[] = {{0.5f - 1.25f, Position::LEFT}, {0.5f + 1.25f, Position::RIGHT}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(workers[i]->gameObject().activeSelf());
        EXPECT_NEAR(workers[i]->transform().position().x, expected[i].x, 1e-4f);
        EXPECT_NEAR(workers[i]->transform().position().y, top, 1e-4f);
        EXPECT_EQ(workers[i]->Position, expected[i].side);
        EXPECT_EQ(workers[i]->state(), Worker::State::WORKING);
    }
    // The height comes from the round collider, whose diameter is twice its radius.
    EXPECT_NEAR(workers[0]->GetSize().y, 2.0f * WorkerTemplates::WORKER_COLLIDER_RADIUS, 1e-4f);

    // From -4.0 to -1.5 is 2.5 up. The sideways positions must stay as they were.
    scaffolding->transform().SetPosition({0.5f, -1.5f, 0.0f});
    Tick();
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(workers[i]->transform().position().x, expected[i].x, 1e-4f);
        EXPECT_NEAR(workers[i]->transform().position().y, top + 2.5f, 1e-4f);
    }
}

// The expected values fit one rule: a worker disabled for a whole step costs half of it, shared
// over the step's measures and cut to hundredths. For 16 beats in measures of 4 that is 0.5 / 4 =
// 0.125, cut to 0.12, so four measures cost 0.48. For 12 beats, 0.1666 becomes 0.16 and three cost
// 0.48. For 8 beats, 0.25 stays and two cost 0.5.
struct PenaltyCase {
    const char* name;
    int beatsInStep;
    int measureBeats;
    int disabled1;
    int disabled2;
    float penalty;
};

class WorkerPenaltyTest : public WorkersTest, public ::testing::WithParamInterface<PenaltyCase> {};

// Sets the counters directly, so only the calculation is tested here and not how measures come to
// be counted. The reset has to clear both workers and with them the penalty.
TEST_P(WorkerPenaltyTest, CostsTheDisabledMeasuresOfBothWorkers) {
    const PenaltyCase& c = GetParam();
    std::vector<Worker*> workers = ShowWorkers(true, Rhythm(120, c.beatsInStep, c.measureBeats));
    ASSERT_EQ(workers.size(), 2u);
    workers[0]->NumberOfMeasuresDisabled = c.disabled1;
    workers[1]->NumberOfMeasuresDisabled = c.disabled2;
    EXPECT_FLOAT_EQ(manager->GetCurrentConstructionPenaltyPercentage(), c.penalty);
    manager->ResetConstructionPenalty();
    EXPECT_EQ(workers[0]->NumberOfMeasuresDisabled, 0);
    EXPECT_EQ(workers[1]->NumberOfMeasuresDisabled, 0);
    EXPECT_FLOAT_EQ(manager->GetCurrentConstructionPenaltyPercentage(), 0.0f);
}

// Two rows guard the division: a step of 3 beats holds no whole measure of 4, and a measure of 0
// beats has no length. Both must give 0 and not a failed or endless result.
INSTANTIATE_TEST_SUITE_P(Table, WorkerPenaltyTest,
                         ::testing::Values(PenaltyCase{"OneWorkerAWholeStep", 16, 4, 4, 0, 0.48f},
                                           PenaltyCase{"BothWorkersAWholeStep", 16, 4, 4, 4, 0.96f},
                                           PenaltyCase{"OneMeasure", 16, 4, 0, 1, 0.12f},
                                           PenaltyCase{"ThreeMeasuresPerStep", 12, 4, 3, 0, 0.48f},
                                           PenaltyCase{"TwoMeasuresPerStep", 8, 4, 1, 1, 0.5f},
                                           PenaltyCase{"StepShorterThanAMeasure", 3, 4, 1, 1, 0.0f},
                                           PenaltyCase{"NoMeasureLength", 16, 0, 2, 2, 0.0f},
                                           PenaltyCase{"NobodyDisabled", 16, 4, 0, 0, 0.0f}),
                         [](const ::testing::TestParamInfo<PenaltyCase>& info) {
                             return std::string(info.param.name);
                         });

// Joins the counting to the calculation: a dummy has reached the second worker, and four measures
// end. At 0.12 each that is 0.48, one worker's share, so the undisturbed first worker adds
// nothing.
TEST_F(WorkerManagerTest, MeasureEndsCountIntoThePenalty) {
    std::vector<Worker*> workers = ShowWorkers(true, Rhythm(120, 16, 4));
    FakeDummy dummy;
    dummy.reached = true;
    workers[1]->AddDummy(&dummy);
    workers[1]->OnAnnoyingDummyArrived();
    for (int measure = 0; measure < 4; ++measure)
        manager->OnMusicalMeasureEnd();
    EXPECT_FLOAT_EQ(manager->GetCurrentConstructionPenaltyPercentage(), 0.48f);
}

// Takes a tap from the screen to the worker, on to the listener and into the manager's memory of
// who was tapped last. StartEMP names no worker and depends on that memory.
TEST_F(WorkerManagerTest, ATapOnAWorkerReachesTheListenerAndChoosesWhoseEmpFires) {
    std::vector<Worker*> workers = ShowWorkers();
    const engine::Template* finger = engine::Templates::Instance().Find(TouchTemplates::FINGER_TAP_DETECTOR);
    ASSERT_NE(finger, nullptr);
    auto* detector = engine::Instantiate(*finger)->GetComponent<FingerTapCollisionDetector>();
    Tick();

    // Nobody tapped yet: no EMP at all.
    manager->StartEMP();
    EXPECT_EQ(workers[0]->empMachine()->GetNumberOfEmpRemaining(), WorkerTemplates::EMP_LOADS);
    EXPECT_EQ(workers[1]->empMachine()->GetNumberOfEmpRemaining(), WorkerTemplates::EMP_LOADS);

    const engine::Vec3 at = workers[1]->transform().position();
    // Turns world units into pixels: 19 units span the 1920 pixels of height, and the world's
    // origin is at pixel (540, 960). A point 1.25 to the right lies at 540 + 126.3 = 666.3.
    detector->TapAt({540.0f + at.x * 1920.0f / 19.0f, 960.0f + at.y * 1920.0f / 19.0f});
    // The hit is found by collision, not inside TapAt, so a few frames must run before the
    // listener is looked at.
    Tick(3);
    ASSERT_EQ(recorder.taps.size(), 1u);
    EXPECT_EQ(recorder.taps[0], workers[1]);
    EXPECT_EQ(manager->lastTappedWorker(), workers[1]);

    manager->StartEMP();
    EXPECT_EQ(workers[0]->empMachine()->GetNumberOfEmpRemaining(), WorkerTemplates::EMP_LOADS);
    EXPECT_EQ(workers[1]->empMachine()->GetNumberOfEmpRemaining(), WorkerTemplates::EMP_LOADS - 1);
}

// The ripple is found by counting: the number of children before the call is also the index of the
// one it adds.
TEST_F(WorkerManagerTest, AFailedTapShowsTheWorkersOwnYellowRippleAndHoldsTheGeneralOneBack) {
    std::vector<Worker*> workers = ShowWorkers();
    const size_t children = workers[0]->transform().childCount();
    manager->ShowTapFailure(workers[0]);
    ASSERT_EQ(workers[0]->transform().childCount(), children + 1);
    engine::Transform* ripple = workers[0]->transform().GetChild(children);
    auto* wave = ripple->gameObject().GetComponent<TapWave>();
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->initialColor(), (engine::Color{1.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(FxStateManager::Instance().BlockTapWave());
    // Compared with the first worker's earlier count, as both are built from the same template.
    EXPECT_EQ(workers[1]->transform().childCount(), children);
    // Just past the 0.1 s for which the general ripple is held back.
    TickSeconds(0.12f);
    EXPECT_FALSE(FxStateManager::Instance().BlockTapWave());
    // The ripple goes by itself.
    TickSeconds(1.0f);
    EXPECT_EQ(workers[0]->transform().childCount(), children);
}

// Looks at the flight of 0.5 s halfway, shortly after its end at 0.6 s, and a second later. Two
// workers arrive, yet the callback must run once.
TEST_F(WorkerManagerTest, TheLeavingCallbackRunsOnceWhenTheLastWorkerHasLeft) {
    std::vector<Worker*> workers = ShowWorkers();
    int calls = 0;
    manager->LeaveConstruction(0.5f, [&] { ++calls; });
    TickSeconds(0.25f);
    EXPECT_EQ(calls, 0);
    TickSeconds(0.35f);
    EXPECT_EQ(calls, 1);
    // 1.2 screen heights up, and no longer held on the scaffolding.
    for (Worker* worker : workers)
        EXPECT_NEAR(worker->transform().position().y, 1.2f * 19.0f, 1e-3f);
    // The extra second shows two things: no late second call, and no pull back onto the
    // scaffolding, which moves the workers while they ride on it.
    TickSeconds(1.0f);
    EXPECT_EQ(calls, 1);
    for (Worker* worker : workers)
        EXPECT_NEAR(worker->transform().position().y, 1.2f * 19.0f, 1e-3f);
}

// Stops one flight for good, so that a callback tied to the first arrival, or to the time alone,
// would be caught.
TEST_F(WorkerManagerTest, TheLeavingCallbackWaitsForTheSecondWorker) {
    std::vector<Worker*> workers = ShowWorkers();
    int calls = 0;
    manager->LeaveConstruction(0.5f, [&] { ++calls; });
    // The second worker's flight never ends.
    ASSERT_GT(engine::Tweens::Kill(&workers[1]->gameObject()), 0);
    TickSeconds(1.0f);
    EXPECT_NEAR(workers[0]->transform().position().y, 1.2f * 19.0f, 1e-3f);
    EXPECT_EQ(calls, 0);
}

// The list is empty at once, while the objects themselves are gone after the next frame. Handles
// are used because the plain pointers dangle from then on.
TEST_F(WorkerManagerTest, DisablingTheManagerDestroysTheWorkers) {
    std::vector<Worker*> workers = ShowWorkers();
    engine::Handle<Worker> first(workers[0]);
    engine::Handle<Worker> second(workers[1]);
    manager->SetEnabled(false);
    EXPECT_TRUE(manager->Workers().empty());
    Tick();
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    // Calls after that find nobody.
    manager->OnMusicalMeasureEnd();
    // With the list empty these calls have to do nothing, and the penalty is 0.
    manager->StartEMP();
    EXPECT_FLOAT_EQ(manager->GetCurrentConstructionPenaltyPercentage(), 0.0f);
}

// Replaces the template by one whose object lacks the Worker component. Creation must log this and
// leave the list empty, not keep a null entry that later calls would run into.
TEST_F(WorkerManagerTest, WithoutTheWorkerTemplateTheLevelGoesOnWithoutWorkers) {
    engine::Templates::Instance().Register(WorkerTemplates::WORKER, [](engine::Transform* parent) {
        return engine::GameObject::Create("NotAWorker", parent);
    });
    // A manager of its own on another object, so that the one from the fixture plays no part.
    engine::GameObject* site = engine::GameObject::Create("OtherSite");
    auto* other = site->AddComponent<WorkerManager>();
    other->Init(Rhythm(), true, &recorder);
    other->CreateWorkers();
    EXPECT_TRUE(other->Workers().empty());
    int calls = 0;
    // With nobody to wait for, the callback runs inside the call, before any frame. If it were
    // left out, whoever waits for the workers to leave would wait for ever.
    other->LeaveConstruction(0.5f, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    bool logged = false;
    for (const std::string& line : logs.Texts())
        logged = logged || line.find("has no Worker") != std::string::npos;
    EXPECT_TRUE(logged);
}

} // namespace
} // namespace game::workers_testing
