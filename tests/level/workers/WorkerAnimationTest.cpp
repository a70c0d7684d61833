// The worker's armature: the content it is built from, its placement, and which animation follows
// which (dances drawn again, the cheer and the EMP impulse handing the standing animation back).

#include "level/workers/WorkerAnimation.h"

#include "WorkersTestFixture.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureFactory.h"

#include <set>
#include <string>

namespace game::workers_testing {
namespace {

// Works on the second worker, so the expected working animation is "work_02". The first worker
// appears only where the two are compared.
class WorkerAnimationTest : public WorkersTest {
protected:
    void SetUp() override {
        WorkersTest::SetUp();
        workers = ShowWorkers();
        ASSERT_EQ(workers.size(), 2u);
        animation = workers[1]->workerAnimation();
        ASSERT_NE(animation, nullptr);
        armature = animation->GetArmature();
        ASSERT_NE(armature, nullptr);
    }

    // The name stays after a one-shot animation has ended. A test that needs to know whether
    // something is still running must ask the armature as well.
    const std::string& Playing() const { return armature->lastAnimationName(); }

    std::vector<Worker*> workers;
    WorkerAnimation* animation = nullptr;
    engine::Armature* armature = nullptr;
};

// Plays each animation for far longer than one pass. One that loops must still be running after 10
// s, and a one-shot must have stopped after exactly one loop.
TEST_F(WorkerAnimationTest, TheArmatureHasEveryAnimationWithItsPlayCount) {
    struct Expected {
        std::string name;
        /// 0 loops for ever.
        int playTimes;
    };
    std::vector<Expected> expected = {{"idle", 0}, {"work_01", 0}, {"work_02", 0}, {"bother", 0},
                                      {"stun", 0}, {"happy", 1},   {"EMP_02", 1},  {"EMP_03", 1}};
    for (int i = 1; i <= WorkerAnimation::DANCE_COUNT; ++i)
        expected.push_back({"dance_0" + std::to_string(i), 1});
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(armature->HasAnimation(e.name));
        // With -1 the caller sets no number of loops and the count stored with the animation
        // applies. The same call thus loops "idle" and ends "happy" after one pass.
        armature->Play(e.name, -1);
        Tick();
        TickSeconds(10.0f);
        if (e.playTimes == 0) {
            EXPECT_TRUE(armature->IsPlaying());
        } else {
            EXPECT_TRUE(armature->IsCompleted());
            EXPECT_EQ(armature->currentLoopsDone(), e.playTimes);
        }
    }
    // A part without its picture is reported in the log and does not stop the armature from being
    // built, so the log is searched.
    bool partMissing = false;
    for (const std::string& line : logs.Texts())
        partMissing = partMissing || line.find("atlas") != std::string::npos;
    EXPECT_FALSE(partMissing);
}

TEST_F(WorkerAnimationTest, TheArmatureStandsOnTheWorkerInFrontAndWorkerOneIsMirrored) {
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        engine::Armature* body = workers[i]->workerAnimation()->GetArmature();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->transform().parent(), &workers[i]->transform());
        EXPECT_EQ(body->sortingOrder(), WorkerAnimation::SORTING_ORDER);
        // Only the first worker is mirrored, so that the pair is symmetrical from a single set of
        // drawings.
        EXPECT_EQ(body->flipX(), i == 0);
        EXPECT_EQ(workers[i]->workerAnimation()->workerNumber(), i + 1);
        const float scale = workers[i]->workerAnimation()->ScaleFactor;
        EXPECT_EQ(body->transform().localScale(), (engine::Vec3{scale, scale, scale}));
        const engine::Vec3 at = body->transform().position();
        const engine::Vec3 worker = workers[i]->transform().position();
        EXPECT_NEAR(at.x, worker.x, 1e-4f);
        EXPECT_NEAR(at.y, worker.y, 1e-4f);
        EXPECT_NEAR(at.z, 1.0f, 1e-4f);
    }
    // Shown workers start idle; each works with its own animation.
    EXPECT_EQ(Playing(), "idle");
    workers[0]->StartWorking();
    workers[1]->StartWorking();
    EXPECT_EQ(workers[0]->workerAnimation()->GetArmature()->lastAnimationName(), "work_01");
    EXPECT_EQ(Playing(), "work_02");
}

// Runs 30 s of dancing frame by frame. No frame may show a finished dance or another animation, so
// the next dance has to start as soon as one completes.
TEST_F(WorkerAnimationTest, EachDanceEndsWithANewlyDrawnDance) {
    animation->ShowDance();
    std::set<std::string> seen;
    std::string previous = Playing();
    int changes = 0;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        Tick();
        ASSERT_TRUE(Playing().starts_with("dance_0")) << Playing();
        ASSERT_TRUE(armature->IsPlaying());
        seen.insert(Playing());
        // A clock close to zero marks a fresh start. Names alone would not do, since the same
        // dance may be drawn twice in a row. Frame 0 is left out because it belongs to the first
        // dance.
        if (armature->currentTime() < 2.0f * FRAME && frame > 0)
            ++changes;
        previous = Playing();
    }
    EXPECT_GE(changes, 10);
    EXPECT_GE(seen.size(), 4u);
    EXPECT_EQ(animation->currentInfiniteAnimation(), Playing());
}

// The text in after is only the beginning of a name: "work_02" is the whole of it, while "dance_0"
// accepts whichever dance is drawn next.
struct CheerCase {
    const char* name;
    bool dancing;
    bool emp;
    const char* after;
};

class WorkerCheerTest : public WorkerAnimationTest, public ::testing::WithParamInterface<CheerCase> {};

// Puts a one-shot animation over a standing one and waits for the change back. The standing
// animation must be running again and also be the one the worker remembers.
TEST_P(WorkerCheerTest, GivesTheStandingAnimationBack) {
    const CheerCase& c = GetParam();
    if (c.dancing)
        animation->ShowDance();
    else
        animation->ShowWorking();
    TickSeconds(0.3f);
    if (c.emp)
        animation->ShowEmpImpulse();
    else
        animation->ShowHappiness();
    // A copy, not a reference: the name is compared with later ones, after the armature has moved
    // on.
    const std::string once = Playing();
    EXPECT_TRUE(c.emp ? (once == "EMP_02" || once == "EMP_03") : once == "happy") << once;
    ASSERT_TRUE(TickUntil([&] { return Playing() != once; }, 3.0f));
    EXPECT_TRUE(Playing().starts_with(c.after)) << Playing();
    EXPECT_TRUE(armature->IsPlaying());
    EXPECT_EQ(animation->currentInfiniteAnimation(), Playing());
}

INSTANTIATE_TEST_SUITE_P(Table, WorkerCheerTest,
                         ::testing::Values(CheerCase{"CheerWhileWorking", false, false, "work_02"},
                                           CheerCase{"CheerWhileDancing", true, false, "dance_0"},
                                           CheerCase{"EmpWhileWorking", false, true, "work_02"},
                                           CheerCase{"EmpWhileDancing", true, true, "dance_0"}),
                         [](const ::testing::TestParamInfo<CheerCase>& info) {
                             return std::string(info.param.name);
                         });

// Each reaction belongs to the animation it was given with. If an old one stayed registered, the
// end of a later "happy" would set off a dance or work that nobody asked for.
TEST_F(WorkerAnimationTest, ACompletionReactionAnswersOnlyItsOwnAnimation) {
    // A dance's reaction does not answer a cheer played without one.
    animation->ShowDance();
    // Played directly, with no reaction of its own. The armature must simply stop at its end,
    // although the dance it replaced had one.
    animation->PlayAnimation("happy", 1);
    TickSeconds(3.0f);
    EXPECT_EQ(Playing(), "happy");
    EXPECT_TRUE(armature->IsCompleted());

    // A cheer cut short by an impulse: the impulse's reaction runs, the cheer's never does.
    animation->ShowWorking();
    animation->ShowHappiness();
    TickSeconds(0.2f);
    animation->ShowEmpImpulse();
    ASSERT_TRUE(TickUntil([&] { return Playing() == "work_02"; }, 3.0f));
    // Plays the cheer again without a reaction. Should the one from the interrupted cheer be left
    // over, this completion would trigger it.
    animation->PlayAnimation("happy", 1);
    TickSeconds(3.0f);
    EXPECT_EQ(Playing(), "happy");
    EXPECT_TRUE(armature->IsCompleted());
}

TEST_F(WorkerAnimationTest, BothImpulsesAreDrawn) {
    std::set<std::string> seen;
    // Each call replaces the impulse before it, so no time needs to pass. With two equally likely
    // animations, 40 draws would miss one about once in 550 billion runs.
    for (int i = 0; i < 40; ++i) {
        animation->ShowEmpImpulse();
        seen.insert(Playing());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"EMP_02", "EMP_03"}));
}

} // namespace
} // namespace game::workers_testing
