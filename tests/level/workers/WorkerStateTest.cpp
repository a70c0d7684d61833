// The workers' reaction to each event of a level: dummies arriving and leaving, horlobomb blasts and
// the stun that follows, measure ends, and the standing activity (work or dance).

#include "WorkersTestFixture.h"
#include "level/workers/WorkerAnimation.h"

#include <array>
#include <string>
#include <vector>

namespace game::workers_testing {
namespace {

using State = Worker::State;

// Apply turns each value into calls on the worker. The digit is the index into dummies, so an
// arrival and a departure with the same digit concern the same dummy.
enum class Event {
    Arrive0,
    Arrive1,
    Approach1,
    Leave0,
    Leave1,
    Blast,
    MeasureEnd,
    StartDancing,
    StartWorking
};

// One row entry of a case. With the default wait of 0 no frame runs after the event, so
// {Event::Arrive0}, {Event::Leave0} both happen between the same two frames.
struct Step {
    Event event;
    /// Seconds of game time after the event.
    float wait = 0.0f;
};

struct StateCase {
    const char* name;
    std::vector<Step> steps;
    State state;
    /// Prefix of the standing animation shown at the end.
    const char* animation;
    // Expected count of measure ends met while bothered, dizzy or recovering. Two ends while
    // bothered give 2. After a recovery the first end counts and puts the worker back to work, so
    // a second one adds nothing and the total stays 1.
    int disabledMeasures;
};

class WorkerStateTest : public WorkersTest, public ::testing::WithParamInterface<StateCase> {
protected:
    // Plays one event by the calls the worker expects from the level, then lets the step's wait
    // pass. The list of dummies is changed before the worker is notified, so that its reaction is
    // judged on the new list.
    void Apply(Worker& worker, const Step& step) {
        switch (step.event) {
        case Event::Arrive0:
        case Event::Arrive1: {
            FakeDummy& dummy = dummies[step.event == Event::Arrive0 ? 0 : 1];
            // Set before the notification: a listed dummy that has not reached its target does not
            // bother the worker, as the Approach1 case shows.
            dummy.reached = true;
            worker.AddDummy(&dummy);
            worker.OnAnnoyingDummyArrived();
            break;
        }
        case Event::Approach1:
            // On its way: listed beside the worker, not tickling yet.
            worker.AddDummy(&dummies[1]);
            break;
        case Event::Leave0:
        case Event::Leave1:
            // The flag reached stays true on the dummy that left, so only its removal from the
            // list stops it from counting. If the other dummy is listed and has reached the
            // worker, the state remains BOTHERED.
            worker.RemoveDummy(&dummies[step.event == Event::Leave0 ? 0 : 1]);
            worker.OnAnnoyingDummyGone();
            break;
        case Event::Blast:
            worker.OnHorlobombExploded();
            break;
        case Event::MeasureEnd:
            worker.OnMusicalMeasureEnd();
            break;
        case Event::StartDancing:
            worker.StartDancing();
            break;
        case Event::StartWorking:
            worker.StartWorking();
            break;
        }
        if (step.wait > 0.0f)
            TickSeconds(step.wait);
    }

    // The worker is given pointers to these. They belong to the fixture, which GoogleTest builds
    // anew for each case, so no reached flag carries over to the next row.
    std::array<FakeDummy, 2> dummies;
};

// Runs one row on the first worker and checks state, standing animation and measure count
// together, because they can differ: dancing started while bothered shows a dance animation, yet
// the state stays BOTHERED.
TEST_P(WorkerStateTest, EndsInTheStateOfTheTable) {
    const StateCase& c = GetParam();
    std::vector<Worker*> workers = ShowWorkers();
    ASSERT_EQ(workers.size(), 2u);
    Worker& worker = *workers[0];
    // Every row starts from WORKING, which is why rows that never start dancing expect a work
    // animation once the trouble is over.
    worker.StartWorking();
    ASSERT_EQ(worker.state(), State::WORKING);

    for (const Step& step : c.steps)
        Apply(worker, step);

    EXPECT_EQ(worker.state(), c.state);
    ASSERT_NE(worker.workerAnimation(), nullptr);
    // Only the start of the name is compared, so "dance_0" accepts any dance whose name begins
    // that way.
    EXPECT_TRUE(worker.workerAnimation()->currentInfiniteAnimation().starts_with(c.animation))
        << worker.workerAnimation()->currentInfiniteAnimation();
    EXPECT_EQ(worker.NumberOfMeasuresDisabled, c.disabledMeasures);
}

// Expected length of the stun in seconds of game time. The rows stay 0.1 s to either side of it,
// which is six frames of FRAME, so the rounding of a wait to whole frames does not decide the
// result.
const float STUN = 3.0f;

// The restart rows tell a restarted stun from one that runs on. Two blasts with 2 s after each
// make 4 s since the first, past STUN, but only 2 s since the second, so the worker is still
// DIZZY. With STUN + 0.1 s after the second blast it recovers. The lambda at the end makes the
// row's name part of the test's name, so names must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, WorkerStateTest,
    ::testing::Values(
        StateCase{"DummyArrives", {{Event::Arrive0}}, State::BOTHERED, "bother", 0},
        StateCase{"DummyLeaves",
                  {{Event::Arrive0}, {Event::Leave0}},
                  State::READY_TO_GO_BACK_TO_WORK,
                  "work_01",
                  0},
        StateCase{"DummyLeavesWhileDancing",
                  {{Event::StartDancing}, {Event::Arrive0}, {Event::Leave0}},
                  State::READY_TO_GO_BACK_TO_WORK,
                  "dance_0",
                  0},
        StateCase{"SecondDummyLeavesWhileFirstBothers",
                  {{Event::Arrive0}, {Event::Arrive1}, {Event::Leave1}},
                  State::BOTHERED,
                  "bother",
                  0},
        StateCase{"LastDummyLeaves",
                  {{Event::Arrive0}, {Event::Arrive1}, {Event::Leave1}, {Event::Leave0}},
                  State::READY_TO_GO_BACK_TO_WORK,
                  "work_01",
                  0},
        StateCase{"DummyStillOnItsWayDoesNotBother",
                  {{Event::Arrive0}, {Event::Approach1}, {Event::Leave0}},
                  State::READY_TO_GO_BACK_TO_WORK,
                  "work_01",
                  0},
        StateCase{"Blast", {{Event::Blast}}, State::DIZZY, "stun", 0},
        StateCase{"StunNotOverYet", {{Event::Blast, STUN - 0.1f}}, State::DIZZY, "stun", 0},
        StateCase{"StunEnds", {{Event::Blast, STUN + 0.1f}}, State::READY_TO_GO_BACK_TO_WORK, "work_01", 0},
        StateCase{"StunEndsWhileBothered",
                  {{Event::Arrive0}, {Event::Blast, STUN + 0.1f}},
                  State::BOTHERED,
                  "bother",
                  0},
        StateCase{"StunEndsWhileDancing",
                  {{Event::StartDancing}, {Event::Blast, STUN + 0.1f}},
                  State::READY_TO_GO_BACK_TO_WORK,
                  "dance_0",
                  0},
        StateCase{"BlastDuringStunRestartsIt",
                  {{Event::Blast, 2.0f}, {Event::Blast, 2.0f}},
                  State::DIZZY,
                  "stun",
                  0},
        StateCase{"RestartedStunEndsAfterItsFullLength",
                  {{Event::Blast, 2.0f}, {Event::Blast, STUN + 0.1f}},
                  State::READY_TO_GO_BACK_TO_WORK,
                  "work_01",
                  0},
        StateCase{"MeasureEndWhileRecovering",
                  {{Event::Arrive0}, {Event::Leave0}, {Event::MeasureEnd}},
                  State::WORKING,
                  "work_01",
                  1},
        StateCase{"MeasureEndWhileRecoveringInFever",
                  {{Event::StartDancing}, {Event::Arrive0}, {Event::Leave0}, {Event::MeasureEnd}},
                  State::DANCING,
                  "dance_0",
                  1},
        StateCase{"MeasureEndWhileBothered",
                  {{Event::Arrive0}, {Event::MeasureEnd}, {Event::MeasureEnd}},
                  State::BOTHERED,
                  "bother",
                  2},
        StateCase{"MeasureEndWhileDizzy", {{Event::Blast}, {Event::MeasureEnd}}, State::DIZZY, "stun", 1},
        StateCase{"MeasureEndWhileWorking",
                  {{Event::MeasureEnd}, {Event::MeasureEnd}},
                  State::WORKING,
                  "work_01",
                  0},
        StateCase{"MeasureEndsAfterRecoveryCountOnce",
                  {{Event::Arrive0}, {Event::Leave0}, {Event::MeasureEnd}, {Event::MeasureEnd}},
                  State::WORKING,
                  "work_01",
                  1},
        StateCase{"StartDancingKeepsTheState",
                  {{Event::Arrive0}, {Event::StartDancing}},
                  State::BOTHERED,
                  "dance_0",
                  0},
        StateCase{"StartWorkingAfterFeverKeepsTheState",
                  {{Event::StartDancing}, {Event::Blast}, {Event::StartWorking, STUN + 0.1f}},
                  State::READY_TO_GO_BACK_TO_WORK,
                  "work_01",
                  0}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

// Separate from the table's fixture because these tests take no parameter and do what a Step
// cannot express, such as changing the time scale or destroying an object.
class WorkerStunTest : public WorkersTest {};

// Game time adds up to 1.0 + 1.9 = 2.9 s at the second DIZZY check and 3.1 s at the last, on
// either side of the 3 s stun. The 10 s spent at time scale 0 must add nothing, or the stun would
// be over at the first check.
TEST_F(WorkerStunTest, StunCountsGameTimeAndStandsStillWhilePaused) {
    Worker& worker = *ShowWorkers()[1];
    worker.OnHorlobombExploded();
    TickSeconds(1.0f);
    engine::Time::SetTimeScale(0.0f);
    TickSeconds(10.0f);
    EXPECT_EQ(worker.state(), State::DIZZY);
    engine::Time::SetTimeScale(1.0f);
    TickSeconds(1.9f);
    EXPECT_EQ(worker.state(), State::DIZZY);
    TickSeconds(0.2f);
    EXPECT_EQ(worker.state(), State::READY_TO_GO_BACK_TO_WORK);
    EXPECT_FALSE(worker.IsStunned());
}

TEST_F(WorkerStunTest, ADestroyedDummyStillListedNoLongerBothers) {
    Worker& worker = *ShowWorkers()[0];
    // A dummy that is a scene object, destroyed without leaving its worker's list.
    struct DummyComponent : engine::Component, IAnnoyingDummy {
        // Constantly true, so only the destruction of the object can end the bothering.
        bool HasReachedTarget() const override { return true; }
    };
    engine::GameObject* dummyObject = engine::GameObject::Create("Dummy");
    auto* dummy = dummyObject->AddComponent<DummyComponent>();
    worker.AddDummy(dummy);
    worker.OnAnnoyingDummyArrived();
    ASSERT_TRUE(worker.IsBothered());
    engine::Destroy(dummyObject);
    // A frame runs between the destruction and the check. RemoveDummy is deliberately not called,
    // so the worker itself has to disregard the stale entry.
    Tick();
    EXPECT_FALSE(worker.IsBothered());
    // The state is checked only after this notification, with the destroyed dummy still listed: it
    // must not hold the worker in BOTHERED.
    worker.OnAnnoyingDummyGone();
    EXPECT_EQ(worker.state(), State::READY_TO_GO_BACK_TO_WORK);
}

} // namespace
} // namespace game::workers_testing
