// The EMP: when a worker may fire it, the machine's loads and their regeneration by beats, the
// pulse's hit area and what it reaches, the lamps, and the mark shown on a hit enemy.

#include "level/workers/EmpMachine.h"

#include "WorkersTestFixture.h"
#include "enemies/targets/HitEmpFx.h"
#include "enemies/targets/IEmpTarget.h"
#include "engine/physics/CircleCollider2D.h"
#include "frame/fx/FxStateManager.h"
#include "level/workers/EmpGenerator.h"
#include "level/workers/EmpLoad.h"
#include "level/workers/EmpLoadsIndicator.h"
#include "rhythm/sfx/SoundFxController.h"
#include "rhythm/sfx/SoundFxData.h"

namespace game::workers_testing {
namespace {

// At 120 beats per minute.
constexpr float BEAT = 0.5f;

// One row of the table: the state the worker is in when tapped, then the two outcomes checked.
// Both outcomes are false in a level without the EMP, where the tap passes without a shot and
// without the sound.
struct FireCase {
    const char* name;
    bool empInLevel;
    bool dizzy;
    bool blastBlocksEmp;
    /// Pulses fired before the tap under test.
    int firedBefore;
    bool fires;
    bool noEmpSound;
};

class WorkerEmpTest : public WorkersTest, public ::testing::WithParamInterface<FireCase> {};

// Counts loads and pulses before the tap and compares them afterwards, so a row needs no absolute
// numbers. In LastLoad two of three loads are spent first, one remains, and the tap must leave 0
// loads and one more pulse.
TEST_P(WorkerEmpTest, FiresOrPlaysTheNoEmpSound) {
    const FireCase& c = GetParam();
    Worker& worker = *ShowWorkers(c.empInLevel)[0];
    EXPECT_EQ(worker.EmpMachineGameObject->activeSelf(), c.empInLevel);
    EmpMachine& machine = *worker.empMachine();
    worker.HorlobombExplosionBlocksEmp = c.blastBlocksEmp;
    // Fired straight on the machine, past the worker's own conditions. No frame runs in between,
    // so no load can start to come back.
    for (int i = 0; i < c.firedBefore; ++i)
        machine.ShowEMP();
    // The stun comes after these shots and just before the tap, so only the tap under test meets
    // it.
    if (c.dizzy)
        worker.OnHorlobombExploded();
    const int remaining = machine.GetNumberOfEmpRemaining();
    // Found on its object: a machine never switched on has not looked for it.
    EmpGenerator& generator = *machine.EmpGeneratorGameObject->GetComponent<EmpGenerator>();
    const int pulses = generator.empCount();
    ASSERT_NE(worker.NoMoreEmpSoundFx, nullptr);
    // A controller appears once the sound has been played. It has to be null here, or the check
    // after the tap could not tell that this tap played it.
    ASSERT_EQ(worker.NoMoreEmpSoundFx->controller(), nullptr);

    worker.StartEmpIfPossible();

    EXPECT_EQ(machine.GetNumberOfEmpRemaining(), c.fires ? remaining - 1 : remaining);
    EXPECT_EQ(generator.empCount(), c.fires ? pulses + 1 : pulses);
    EXPECT_EQ(FxStateManager::Instance().BlockTapWave(), c.fires);
    EXPECT_EQ(worker.NoMoreEmpSoundFx->controller() != nullptr, c.noEmpSound);
    if (c.fires) {
        // Which of the two impulse animations plays is drawn by chance, so either one is right.
        const std::string& played = worker.workerAnimation()->GetArmature()->lastAnimationName();
        EXPECT_TRUE(played == "EMP_02" || played == "EMP_03") << played;
        // The general ripple comes back 0.1 s later.
        TickSeconds(0.12f);
        EXPECT_FALSE(FxStateManager::Instance().BlockTapWave());
    }
}

// The machine holds three loads, so 2 earlier shots leave the last one and 3 leave none. The two
// stunned rows with the EMP in the level differ only in blastBlocksEmp: a stun alone does not stop
// the shot.
INSTANTIATE_TEST_SUITE_P(
    Table, WorkerEmpTest,
    ::testing::Values(FireCase{"Ready", true, false, true, 0, true, false},
                      FireCase{"LastLoad", true, false, true, 2, true, false},
                      FireCase{"NoLoadLeft", true, false, true, 3, false, true},
                      FireCase{"StunnedAndBlocked", true, true, true, 0, false, true},
                      FireCase{"StunnedNotBlocked", true, true, false, 0, true, false},
                      FireCase{"NoEmpInTheLevel", false, false, true, 0, false, false},
                      FireCase{"NoEmpInTheLevelWhileStunned", false, true, true, 0, false, false}),
    [](const ::testing::TestParamInfo<FireCase>& info) { return std::string(info.param.name); });

class EmpMachineTest : public WorkersTest {
protected:
    // Shows the workers at 120 beats per minute, which BEAT relies on, and keeps the first worker
    // with the parts of its machine. A failed ASSERT here skips the test body, so the bodies use
    // these pointers unchecked.
    void SetUp() override {
        WorkersTest::SetUp();
        worker = ShowWorkers(true, Rhythm(120))[0];
        machine = worker->empMachine();
        ASSERT_NE(machine, nullptr);
        indicator = machine->loadsIndicator();
        generator = machine->generator();
        ASSERT_NE(indicator, nullptr);
        ASSERT_NE(generator, nullptr);
    }

    Worker* worker = nullptr;
    EmpMachine* machine = nullptr;
    EmpLoadsIndicator* indicator = nullptr;
    EmpGenerator* generator = nullptr;
};

TEST_F(EmpMachineTest, StartsFullWithTheTempoOfTheLevel) {
    EXPECT_FLOAT_EQ(machine->GetBeatDuration(), BEAT);
    EXPECT_EQ(indicator->GetCount(), WorkerTemplates::EMP_LOADS);
    EXPECT_EQ(machine->GetNumberOfEmpRemaining(), WorkerTemplates::EMP_LOADS);
    EXPECT_TRUE(machine->HasFullLoad());
    EXPECT_TRUE(machine->IsEmpAvailable());
    // Ten beats, twice what one load takes: a full machine must not begin a regeneration.
    TickSeconds(5.0f);
    EXPECT_FALSE(machine->IsReloading());
}

// Follows all three loads back, one after another. The waits stop a little before or after each
// due time, so a load that comes a beat early or late is noticed.
TEST_F(EmpMachineTest, AnEmptiedMachineGetsItsFirstLoadBackFiveBeatsLater) {
    for (int i = 0; i < 3; ++i)
        machine->ShowEMP();
    EXPECT_FALSE(machine->IsEmpAvailable());
    EXPECT_EQ(indicator->nbEmpLoadsRemaining(), 0);
    // Regeneration starts in a frame, not inside ShowEMP. This frame is therefore the zero point
    // for the times that follow.
    Tick();
    ASSERT_TRUE(machine->IsReloading());
    EXPECT_EQ(machine->GetEmpReloadTimer(), 0);

    // 2.4 s in, four whole beats have passed (2.0 s) and the fifth ends at 2.5 s. The timer counts
    // finished beats, hence 4 and still no load.
    TickSeconds(5 * BEAT - 0.1f);
    EXPECT_FALSE(machine->IsEmpAvailable());
    EXPECT_EQ(machine->GetEmpReloadTimer(), 4);
    // Now at 2.55 s, just past the fifth beat.
    TickSeconds(0.15f);
    EXPECT_TRUE(machine->IsEmpAvailable());
    EXPECT_EQ(machine->GetNumberOfEmpRemaining(), 1);
    EXPECT_EQ(indicator->nbEmpLoadsRemaining(), 1);

    // The next load starts on the following frames and takes as long.
    TickSeconds(5 * BEAT);
    EXPECT_EQ(machine->GetNumberOfEmpRemaining(), 2);
    // About 7.65 s in all, against three regenerations of 2.5 s. The extra 0.1 s covers the frames
    // lost between one load and the next.
    TickSeconds(5 * BEAT + 0.1f);
    EXPECT_EQ(machine->GetNumberOfEmpRemaining(), 3);
    EXPECT_TRUE(machine->HasFullLoad());
    EXPECT_FALSE(machine->IsReloading());
    // Five more beats must add nothing, as the count stops at three.
    TickSeconds(5 * BEAT);
    EXPECT_EQ(machine->GetNumberOfEmpRemaining(), 3);
}

// The second shot falls 1.5 s into a regeneration of 2.5 s. At 2.6 s the load must be back; had
// the shot restarted the count, it would be due only at 4.0 s and the machine would still show 1.
TEST_F(EmpMachineTest, FiringDuringRegenerationKeepsTheRunningCount) {
    machine->ShowEMP();
    Tick();
    TickSeconds(3 * BEAT);
    machine->ShowEMP();
    EXPECT_EQ(machine->GetNumberOfEmpRemaining(), 1);
    // The first load is back five beats after its regeneration started, not after the second shot.
    TickSeconds(2 * BEAT + 0.1f);
    EXPECT_EQ(machine->GetNumberOfEmpRemaining(), 2);
}

// Covers both sides of a pause: a shot taken just before it, whose regeneration has not begun, and
// a regeneration already running when time stops.
TEST_F(EmpMachineTest, NoRegenerationStartsWhilePausedAndARunningOneWaits) {
    machine->ShowEMP();
    engine::Time::SetTimeScale(0.0f);
    Tick(300);
    EXPECT_FALSE(machine->IsReloading());

    engine::Time::SetTimeScale(1.0f);
    Tick();
    ASSERT_TRUE(machine->IsReloading());
    // Two of the five beats run before the second pause, which leaves three. After it 1.4 s bring
    // the sum to 2.4 s, still too early, and 0.15 s more pass the 2.5 s mark. The paused frames
    // count for nothing.
    TickSeconds(2 * BEAT);
    engine::Time::SetTimeScale(0.0f);
    Tick(600);
    EXPECT_EQ(machine->GetNumberOfEmpRemaining(), 2);
    engine::Time::SetTimeScale(1.0f);
    TickSeconds(3 * BEAT - 0.1f);
    EXPECT_EQ(machine->GetNumberOfEmpRemaining(), 2);
    TickSeconds(0.15f);
    EXPECT_EQ(machine->GetNumberOfEmpRemaining(), 3);
}

// First one pulse alone, then two that overlap. The area is shared by the pulses, so the end of
// the earlier one must not switch it off under the later one.
TEST_F(EmpMachineTest, TheHitAreaStaysOnUntilEveryPulseHasEnded) {
    EXPECT_FALSE(generator->IsHitAreaEnabled());
    machine->ShowEMP();
    EXPECT_TRUE(generator->IsHitAreaEnabled());
    TickSeconds(WorkerTemplates::EMP_FX_DURATION + 0.05f);
    EXPECT_FALSE(generator->IsHitAreaEnabled());

    machine->ShowEMP();
    TickSeconds(0.3f);
    machine->ShowEMP();
    // The first pulse's animation would have ended by now.
    TickSeconds(0.3f);
    EXPECT_TRUE(generator->IsHitAreaEnabled());
    // The last pulse has already run for 0.3 s, so only the rest of its duration is waited for,
    // plus a small margin.
    TickSeconds(WorkerTemplates::EMP_FX_DURATION - 0.3f + 0.05f);
    EXPECT_FALSE(generator->IsHitAreaEnabled());
    // empCount is the sum of pulses fired, and does not go down when one ends.
    EXPECT_EQ(generator->empCount(), 3);
}

// An enemy as the pulse meets it: a collider of its own that reacts to colliders tagged "Emp".
struct ProbeEmpTarget : engine::Component, IEmpTarget {
    // Counts hits rather than noting one, so a pulse that strikes the same enemy twice would fail
    // the test.
    int started = 0;
    // The probe's collider can also touch others, such as a neighbour's. Without this filter those
    // contacts would count as hits.
    void OnTriggerEnter(engine::Collider2D& other) override {
        if (IEmpTarget::IsInEmp(other))
            OnEmpStarted();
    }
    void OnEmpStarted() override { ++started; }
    void OnEmpFinished() override {}
};

// Sets enemies on both sides of the worker and one out of range, then fires through the worker as
// a tap does.
TEST_F(EmpMachineTest, APulseReachesTheEnemiesAroundTheWorkerOnly) {
    const engine::Vec3 at = worker->transform().position();
    struct Placement {
        float dx;
        int hits;
    };
    // The far enemy's centre lies 1.0 beyond the pulse's radius. With its own radius of 0.3 its
    // edge is still 0.7 outside, so it cannot be grazed.
    const Placement placements[] = {{1.5f, 1}, {-2.5f, 1}, {WorkerTemplates::EMP_RADIUS + 1.0f, 0}};
    std::vector<ProbeEmpTarget*> probes;
    for (const Placement& p : placements) {
        engine::GameObject* go = engine::GameObject::Create("Enemy");
        go->transform().SetPosition({at.x + p.dx, at.y, 0.0f});
        auto* collider = go->AddComponent<engine::CircleCollider2D>();
        collider->SetIsTrigger(true);
        collider->SetRadius(0.3f);
        probes.push_back(go->AddComponent<ProbeEmpTarget>());
    }
    // The enemies stand in place for a while before the shot. The two near ones must not be hit
    // yet, which shows that the area is without effect until a pulse runs.
    TickSeconds(0.2f);
    for (ProbeEmpTarget* probe : probes)
        EXPECT_EQ(probe->started, 0);

    worker->StartEmpIfPossible();
    TickSeconds(0.2f);
    for (size_t i = 0; i < probes.size(); ++i)
        EXPECT_EQ(probes[i]->started, placements[i].hits) << i;
}

// Lit lamps fill the lowest indices and the next one to light follows them. A shot in the middle
// of growing spends the last lit lamp, so the two trade array entries and places, and the row
// keeps its order without the growth starting over.
TEST_F(EmpMachineTest, FiringWhileTheNextLampGrowsMovesTheGrowingLampIntoTheFreedPlace) {
    ASSERT_EQ(indicator->GetCount(), 3);
    machine->ShowEMP();
    Tick();
    // The fifth beat of the regeneration: the lamp at index 2 grows.
    TickSeconds(4 * BEAT + 0.2f);
    // Pointers, places and scale are taken before the shot, because the shot exchanges the entries
    // and afterwards the indices name the other lamp.
    EmpLoad* lit = indicator->EmpLoads[1].Get();
    EmpLoad* growing = indicator->EmpLoads[2].Get();
    const engine::Vec3 litPlace = lit->transform().localPosition();
    const engine::Vec3 growingPlace = growing->transform().localPosition();
    const float grownScale = growing->transform().localScale().x;
    // Makes sure the lamp really has begun to grow; otherwise the exchange below would not be what
    // is tested.
    ASSERT_GT(grownScale, growing->initialScale());

    machine->ShowEMP();

    EXPECT_EQ(indicator->EmpLoads[1].Get(), growing);
    EXPECT_EQ(indicator->EmpLoads[2].Get(), lit);
    EXPECT_EQ(growing->transform().localPosition(), litPlace);
    EXPECT_EQ(lit->transform().localPosition(), growingPlace);
    EXPECT_EQ(indicator->nbEmpLoadsRemaining(), 1);
    // The spent lamp is out at once and gives back the scale it took over.
    EXPECT_FLOAT_EQ(lit->On->color().a, 0.0f);
    EXPECT_FLOAT_EQ(lit->Off->color().a, 1.0f);
    // The scales are exchanged along with the places: the spent lamp starts from the grown size
    // and shrinks to its own within 0.1 s.
    EXPECT_FLOAT_EQ(lit->transform().localScale().x, grownScale);
    TickSeconds(0.1f);
    EXPECT_FLOAT_EQ(lit->transform().localScale().x, lit->initialScale());
    // The growing lamp goes on growing and lights when its load is back.
    EXPECT_GT(growing->transform().localScale().x, grownScale);
    // About 2.8 s since regeneration began, past the 2.5 s at which the load returns. The shot in
    // between has not put it off.
    TickSeconds(BEAT);
    EXPECT_EQ(indicator->nbEmpLoadsRemaining(), 2);
    EXPECT_FLOAT_EQ(growing->transform().localScale().x, growing->initialScale());
    // Lighting up takes some time after the load is counted, so the lamp's colour is checked a
    // beat later.
    TickSeconds(BEAT);
    EXPECT_FLOAT_EQ(growing->On->color().a, 1.0f);
}

// The counterpart of the exchange: the load has just come back and no other lamp is growing, so
// the spent lamp keeps its index and fades where it is.
TEST_F(EmpMachineTest, ALampSpentWhileStillLightingIsPutOutInPlace) {
    machine->ShowEMP();
    machine->ShowEMP();
    Tick();
    // Two shots leave one load, and at 2.55 s the second is back. Its lamp, at index 1, began to
    // light only 0.05 s ago and is still at it.
    TickSeconds(5 * BEAT + 0.05f);
    ASSERT_EQ(indicator->nbEmpLoadsRemaining(), 2);
    EmpLoad* relit = indicator->EmpLoads[1].Get();
    EmpLoad* next = indicator->EmpLoads[2].Get();
    ASSERT_TRUE(relit->IsShowing());

    machine->ShowEMP();
    EXPECT_EQ(indicator->EmpLoads[1].Get(), relit);
    EXPECT_EQ(indicator->EmpLoads[2].Get(), next);
    EXPECT_EQ(indicator->nbEmpLoadsRemaining(), 1);
    // Over half a beat, not at once.
    EXPECT_GT(relit->On->color().a, 0.0f);
    // Half a beat is 0.25 s, with 0.05 s to spare for the last frame of the fade.
    TickSeconds(BEAT * 0.5f + 0.05f);
    EXPECT_FLOAT_EQ(relit->On->color().a, 0.0f);
    EXPECT_FLOAT_EQ(relit->Off->color().a, 1.0f);
}

TEST_F(EmpMachineTest, TheWorkerSoundsHaveTheirClips) {
    ASSERT_NE(worker->NoMoreEmpSoundFx, nullptr);
    EXPECT_NE(worker->NoMoreEmpSoundFx->Clip, nullptr);
    ASSERT_NE(generator->EmpSoundFx, nullptr);
    EXPECT_NE(generator->EmpSoundFx->Clip, nullptr);
    machine->ShowEMP();
    // The controller is set by playing, so this shows that the shot itself started the sound.
    EXPECT_NE(generator->EmpSoundFx->controller(), nullptr);
}

class HitEmpFxTest : public WorkersTest {};

// Checks three moments: just before the animation ends the mark is opaque, 0.25 s after the end it
// is fading but alive, and 0.65 s after it the object is gone.
TEST_F(HitEmpFxTest, FadesOutAfterItsAnimationAndGoes) {
    const engine::Template* mark = engine::Templates::Instance().Find(HitEmpFx::EMP_HIT_FX);
    ASSERT_NE(mark, nullptr);
    engine::GameObject* object = engine::Instantiate(*mark);
    auto* fx = object->GetComponent<HitEmpFx>();
    ASSERT_NE(fx, nullptr);
    // The handle turns false once the object is destroyed. After the last wait the raw pointers
    // must not be used, so only the handle is asked.
    engine::Handle<engine::GameObject> life(object);
    auto* sprite = object->GetComponent<engine::SpriteRenderer>();
    fx->Show();
    EXPECT_TRUE(sprite->enabled());
    TickSeconds(WorkerTemplates::HIT_EMP_FX_DURATION - 0.05f);
    EXPECT_FLOAT_EQ(sprite->color().a, 1.0f);
    TickSeconds(0.3f);
    EXPECT_LT(sprite->color().a, 1.0f);
    EXPECT_TRUE(life);
    TickSeconds(0.4f);
    EXPECT_FALSE(life);
}

} // namespace
} // namespace game::workers_testing
