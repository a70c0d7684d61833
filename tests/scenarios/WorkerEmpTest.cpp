// A worker's EMP in a played level: a good off-beat tap on a worker, where the scene draws it, fires
// its pulse and spends a load that comes back after the regeneration beats; an on-beat tap on a
// worker fires nothing and counts as a beat. The EMP is offered only once the dummy tutorial was
// started or completed.

#include "LevelScenarioSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "frame/core/TimeHelper.h"
#include "frame/saves/GamePlayProgress.h"
#include "level/workers/EmpGenerator.h"
#include "level/workers/EmpLoadsIndicator.h"
#include "level/workers/EmpMachine.h"
#include "level/workers/Worker.h"
#include "level/workers/WorkerManager.h"
#include "rhythm/judging/InGameRhythmicPerformanceTracker.h"
#include "rhythm/sfx/SoundFxData.h"

namespace game::scenarios {
namespace {

using State = AbstractPlayableManager::State;
using engine::ScriptedInputSource;

constexpr const char* LEVEL = "0:1:Easy";
constexpr const char* LEVEL_NAME = "Level_01";
/// The first worker is tapped half a beat after this beat of the music...
constexpr int OFF_BEAT_AFTER = 8;
/// ...and the second one on this beat, in place of the player's own tap (the regeneration of the
/// first load is over by then).
constexpr int ON_BEAT = 16;

/// Progress saved before the run: none, or a narrative tutorial started or completed.
struct EmpCase {
    const char* name;
    std::optional<GamePlayProgress> tutorial;
    bool tutorialCompleted;
    bool empOffered;
};

void PrintTo(const EmpCase& c, std::ostream* out) {
    *out << c.name;
}

/// What the run saw of the workers and their machines.
struct EmpLog {
    std::string problem;
    bool offBeatTapScheduled = false;
    bool onBeatTapScheduled = false;
    bool machineActive = false;
    bool workerTappedBefore = false; // by the player's taps on the middle of the screen
    int fullLoad = -1;
    // The off-beat tap on the first worker.
    bool firstTapped = false;
    bool fired = false;
    float fireTime = -1.0f;
    float fireMusic = -1.0f;
    int loadsAfterFire = -1;
    int lampsAfterFire = -1;
    int pulsesAfterFire = 0;
    bool hitAreaOnAtFire = false;
    bool pulseSoundPlayed = false;
    float reloadTime = -1.0f;
    int lampsAfterReload = -1;
    // The on-beat tap on the second worker.
    bool secondTapped = false;
    int secondPulses = 0;
    int secondMinLoads = 1 << 20;
    int firstPulsesAtEnd = 0;
};

Worker* WorkerAt(LevelManager& manager, size_t index) {
    engine::GameObject* siteObject = manager.ConstructionSiteGameObject.Get();
    auto* site = siteObject != nullptr ? siteObject->GetComponent<ConstructionSiteManager>() : nullptr;
    WorkerManager* workers = site != nullptr ? site->GetWorkerManager() : nullptr;
    if (workers == nullptr)
        return nullptr;
    std::vector<Worker*> live = workers->Workers();
    return index < live.size() ? live[index] : nullptr;
}

Worker* LastTappedWorker(LevelManager& manager) {
    engine::GameObject* siteObject = manager.ConstructionSiteGameObject.Get();
    auto* site = siteObject != nullptr ? siteObject->GetComponent<ConstructionSiteManager>() : nullptr;
    WorkerManager* workers = site != nullptr ? site->GetWorkerManager() : nullptr;
    return workers != nullptr ? workers->lastTappedWorker() : nullptr;
}

/// Schedules a tap on the worker's collider at a music time.
bool TapWorkerAt(Worker& worker, double music, std::string& problem) {
    ScriptedInputSource* script = RunningInputScript();
    engine::Collider2D* collider = worker.GetFingerTapTargetCollider();
    if (script == nullptr || collider == nullptr) {
        problem = "no input script or no worker collider";
        return false;
    }
    const engine::Vec2 at = ScreenCentreOf(*collider);
    script->Tap(ScriptedInputSource::When::AtClock("music", music - EARLY),
                ScriptedInputSource::Point::Pixels(at.x, at.y));
    return true;
}

class WorkerEmpTest : public ::testing::TestWithParam<EmpCase> {
protected:
    void SetUp() override { timing = TimingOf(LEVEL_NAME, Difficulty::Easy); }

    /// A data folder holding the case's progress.
    void PrepareProgress(const TempFolder& folder) const {
        const EmpCase& c = GetParam();
        if (!c.tutorial)
            return;
        SaveTutorialProgress(folder.path / "data", *c.tutorial, c.tutorialCompleted);
        ASSERT_TRUE(HasSavedStartedOrCompletedTutorial(folder.path / "data", *c.tutorial));
    }

    LevelTiming timing;
};

TEST_P(WorkerEmpTest, AnOffBeatTapOnAWorkerFiresItsEmpAndAnOnBeatTapFiresNothing) {
    const EmpCase& c = GetParam();
    const double beat = timing.beat;

    // The player's own tap on ON_BEAT is the tap on the second worker.
    Player player = OnBeatPlayer(timing);
    std::erase_if(player.musicTaps, [&](double t) { return std::abs(t - ON_BEAT * beat) < 1e-9; });
    ASSERT_EQ(player.musicTaps.size(), static_cast<size_t>(timing.beats - 2));

    EmpLog log;
    auto director = [&](LevelManager& manager) {
        if (manager.GetCurrentState() != State::PLAYING || !log.problem.empty())
            return;
        Worker* first = WorkerAt(manager, 0);
        Worker* second = WorkerAt(manager, 1);
        if (first == nullptr || second == nullptr || first->empMachine() == nullptr ||
            second->empMachine() == nullptr) {
            log.problem = "the site has not two workers with their machines";
            return;
        }
        EmpMachine& firstMachine = *first->empMachine();
        EmpMachine& secondMachine = *second->empMachine();
        // A machine switched off with its worker's EMP has never been set up: no pulse, no lamps.
        EmpGenerator* firstGenerator = firstMachine.generator();
        EmpGenerator* secondGenerator = secondMachine.generator();
        EmpLoadsIndicator* firstLamps = firstMachine.loadsIndicator();
        auto pulses = [](EmpGenerator* generator) {
            return generator != nullptr ? generator->empCount() : 0;
        };
        if (firstMachine.gameObject().activeInHierarchy() &&
            (firstGenerator == nullptr || secondGenerator == nullptr || firstLamps == nullptr)) {
            log.problem = "a machine has no generator or no lamps";
            return;
        }
        const double music = manager.GetAudioElapsedTime();

        if (!log.offBeatTapScheduled && music >= OFF_BEAT_AFTER * beat + 0.02) {
            log.machineActive = firstMachine.gameObject().activeInHierarchy();
            log.workerTappedBefore = LastTappedWorker(manager) != nullptr;
            log.fullLoad = firstMachine.GetNumberOfEmpRemaining();
            log.offBeatTapScheduled = TapWorkerAt(*first, (OFF_BEAT_AFTER + 0.5) * beat, log.problem);
        }
        if (log.offBeatTapScheduled && !log.firstTapped && LastTappedWorker(manager) == first)
            log.firstTapped = true;
        if (log.offBeatTapScheduled && !log.fired && pulses(firstGenerator) > 0) {
            log.fired = true;
            log.fireTime = engine::Time::time();
            log.fireMusic = static_cast<float>(music);
            log.loadsAfterFire = firstMachine.GetNumberOfEmpRemaining();
            log.lampsAfterFire = firstLamps != nullptr ? firstLamps->nbEmpLoadsRemaining() : -1;
            log.pulsesAfterFire = firstGenerator->empCount();
            log.hitAreaOnAtFire = firstGenerator->IsHitAreaEnabled();
        }
        if (log.fired && !log.pulseSoundPlayed && engine::Time::time() - log.fireTime < 0.1f)
            log.pulseSoundPlayed =
                firstGenerator->EmpSoundFx != nullptr && IsClipPlaying(firstGenerator->EmpSoundFx->Clip);
        if (log.fired && log.reloadTime < 0.0f && firstMachine.GetNumberOfEmpRemaining() == log.fullLoad) {
            log.reloadTime = engine::Time::time();
            log.lampsAfterReload = firstLamps != nullptr ? firstLamps->nbEmpLoadsRemaining() : -1;
        }

        if (!log.onBeatTapScheduled && music >= (ON_BEAT - 1) * beat + 0.02)
            log.onBeatTapScheduled = TapWorkerAt(*second, ON_BEAT * beat, log.problem);
        if (log.onBeatTapScheduled) {
            log.secondTapped = log.secondTapped || LastTappedWorker(manager) == second;
            log.secondPulses = std::max(log.secondPulses, pulses(secondGenerator));
            log.secondMinLoads = std::min(log.secondMinLoads, secondMachine.GetNumberOfEmpRemaining());
            log.firstPulsesAtEnd = pulses(firstGenerator);
        }
    };

    TempFolder folder("emp");
    ASSERT_NO_FATAL_FAILURE(PrepareProgress(folder));
    LevelRun run = PlayLevel(LEVEL, player, folder.path, 7, {}, director);
    ASSERT_TRUE(run.reachedRecap) << run.failure;
    ASSERT_TRUE(log.problem.empty()) << log.problem;
    ASSERT_TRUE(log.offBeatTapScheduled && log.onBeatTapScheduled);
    EXPECT_EQ(run.state, State::DONE_WON) << "the worker taps cost the steady player nothing";

    // Both taps reached their worker, wherever the EMP was offered or not.
    EXPECT_FALSE(log.workerTappedBefore) << "the player's own taps fell on a worker";
    EXPECT_TRUE(log.firstTapped) << "the off-beat tap did not reach the first worker";
    EXPECT_TRUE(log.secondTapped) << "the on-beat tap did not reach the second worker";
    EXPECT_EQ(log.machineActive, c.empOffered);

    if (!c.empOffered) {
        EXPECT_FALSE(log.fired) << "no EMP without the dummy tutorial";
        EXPECT_EQ(log.secondPulses, 0);
        return;
    }
    ASSERT_GT(log.fullLoad, 0) << "the machine starts full";
    ASSERT_TRUE(log.fired) << "the good off-beat tap fired no pulse";
    EXPECT_NEAR(log.fireMusic, (OFF_BEAT_AFTER + 0.5) * beat, 0.1) << "the pulse comes with the tap";
    EXPECT_EQ(log.pulsesAfterFire, 1);
    EXPECT_TRUE(log.hitAreaOnAtFire);
    EXPECT_TRUE(log.pulseSoundPlayed) << "the pulse's sound did not play";
    EXPECT_EQ(log.loadsAfterFire, log.fullLoad - 1);
    EXPECT_EQ(log.lampsAfterFire, log.fullLoad - 1);
    // Regeneration counts NUMBER_OF_BEATS_EMP_RELOAD + 1 beats of game time from the frame after the fire.
    ASSERT_GT(log.reloadTime, 0.0f) << "the spent load never came back";
    const double regeneration = (EmpMachine::NUMBER_OF_BEATS_EMP_RELOAD + 1) * beat;
    EXPECT_GE(log.reloadTime - log.fireTime, regeneration - 0.005);
    EXPECT_LE(log.reloadTime - log.fireTime, regeneration + 0.05);
    EXPECT_EQ(log.lampsAfterReload, log.fullLoad);

    EXPECT_EQ(log.secondPulses, 0) << "the on-beat tap fired the second worker's EMP";
    EXPECT_EQ(log.secondMinLoads, log.fullLoad);
    EXPECT_EQ(log.firstPulsesAtEnd, 1) << "the second worker's tap fired the first worker's EMP";

    // The off-beat tap was taken out of the step, and the on-beat one on the worker counted as a beat:
    // the score is the steady player's.
    TempFolder referenceFolder("emp-reference");
    ASSERT_NO_FATAL_FAILURE(PrepareProgress(referenceFolder));
    LevelRun reference = PlayLevel(LEVEL, OnBeatPlayer(timing), referenceFolder.path);
    ASSERT_TRUE(reference.reachedRecap) << reference.failure;
    EXPECT_EQ(run.score, reference.score);
}

TEST(WorkerEmpEmptyingTest, OffBeatTapsSpendEveryLoadThenTheEmptyMachineOnlySoundsAndAllLoadsComeBack) {
    const LevelTiming timing = TimingOf(LEVEL_NAME, Difficulty::Easy);
    const double beat = timing.beat;
    TempFolder folder("emp-empty");
    SaveTutorialProgress(folder.path / "data", GamePlayProgress::DUMMY_MK1, false);

    struct Log {
        std::string problem;
        int fullLoad = -1;
        int tapsScheduled = 0;
        std::vector<float> fireTimes; // game time of each pulse
        int lowestLoads = 1 << 20;
        int lowestLamps = 1 << 20;
        bool availableWhileEmpty = false;
        bool noMoreSoundPlayed = false;
        float lastTapMusic = -1.0f;
        float refilledTime = -1.0f;
        int lampsWhenRefilled = -1;
    } log;
    auto director = [&](LevelManager& manager) {
        if (manager.GetCurrentState() != State::PLAYING || !log.problem.empty())
            return;
        Worker* worker = WorkerAt(manager, 0);
        EmpMachine* machine = worker != nullptr ? worker->empMachine() : nullptr;
        EmpGenerator* generator = machine != nullptr ? machine->generator() : nullptr;
        EmpLoadsIndicator* lamps = machine != nullptr ? machine->loadsIndicator() : nullptr;
        if (generator == nullptr || lamps == nullptr) {
            log.problem = "the first worker has no working EMP machine";
            return;
        }
        const double music = manager.GetAudioElapsedTime();
        if (log.fullLoad < 0)
            log.fullLoad = machine->GetNumberOfEmpRemaining();
        // One off-beat tap after each beat from OFF_BEAT_AFTER on: one more than the machine holds.
        if (log.tapsScheduled <= log.fullLoad &&
            music >= (OFF_BEAT_AFTER + log.tapsScheduled) * beat + 0.02) {
            const double at = (OFF_BEAT_AFTER + log.tapsScheduled + 0.5) * beat;
            if (!TapWorkerAt(*worker, at, log.problem))
                return;
            ++log.tapsScheduled;
            if (log.tapsScheduled == log.fullLoad + 1)
                log.lastTapMusic = static_cast<float>(at);
        }
        while (static_cast<int>(log.fireTimes.size()) < generator->empCount())
            log.fireTimes.push_back(engine::Time::time());
        log.lowestLoads = std::min(log.lowestLoads, machine->GetNumberOfEmpRemaining());
        log.lowestLamps = std::min(log.lowestLamps, lamps->nbEmpLoadsRemaining());
        if (machine->GetNumberOfEmpRemaining() == 0)
            log.availableWhileEmpty = log.availableWhileEmpty || machine->IsEmpAvailable();
        if (log.lastTapMusic > 0.0f && music >= log.lastTapMusic && music < log.lastTapMusic + 0.1 &&
            worker->NoMoreEmpSoundFx != nullptr)
            log.noMoreSoundPlayed = log.noMoreSoundPlayed || IsClipPlaying(worker->NoMoreEmpSoundFx->Clip);
        if (log.refilledTime < 0.0f && static_cast<int>(log.fireTimes.size()) == log.fullLoad &&
            machine->HasFullLoad()) {
            log.refilledTime = engine::Time::time();
            log.lampsWhenRefilled = lamps->nbEmpLoadsRemaining();
        }
    };
    LevelRun run = PlayLevel(LEVEL, OnBeatPlayer(timing), folder.path, 7, {}, director);
    ASSERT_TRUE(run.reachedRecap) << run.failure;
    ASSERT_TRUE(log.problem.empty()) << log.problem;
    ASSERT_GT(log.fullLoad, 0);
    ASSERT_EQ(log.tapsScheduled, log.fullLoad + 1);

    // Each tap but the last fired a pulse; the last found the machine empty.
    ASSERT_EQ(static_cast<int>(log.fireTimes.size()), log.fullLoad);
    for (size_t i = 1; i < log.fireTimes.size(); ++i)
        EXPECT_NEAR(log.fireTimes[i] - log.fireTimes[i - 1], beat, 0.05) << "pulse " << i;
    EXPECT_EQ(log.lowestLoads, 0);
    EXPECT_EQ(log.lowestLamps, 0);
    EXPECT_FALSE(log.availableWhileEmpty);
    EXPECT_TRUE(log.noMoreSoundPlayed) << "the empty machine's sound did not play";

    // The loads come back one after another, each after the regeneration beats.
    ASSERT_GT(log.refilledTime, 0.0f) << "the machine never filled again";
    const double regeneration = (EmpMachine::NUMBER_OF_BEATS_EMP_RELOAD + 1) * beat;
    EXPECT_GE(log.refilledTime - log.fireTimes.front(), log.fullLoad * regeneration - 0.005);
    EXPECT_LE(log.refilledTime - log.fireTimes.front(), log.fullLoad * regeneration + 0.1);
    EXPECT_EQ(log.lampsWhenRefilled, log.fullLoad);

    // None of the off-beat taps counted as a beat.
    EXPECT_EQ(run.state, State::DONE_WON);
    TempFolder referenceFolder("emp-empty-reference");
    SaveTutorialProgress(referenceFolder.path / "data", GamePlayProgress::DUMMY_MK1, false);
    LevelRun reference = PlayLevel(LEVEL, OnBeatPlayer(timing), referenceFolder.path);
    ASSERT_TRUE(reference.reachedRecap) << reference.failure;
    EXPECT_EQ(run.score, reference.score);
}

// Off-beat touches on a worker, half a beat after each of a steady player's beats, at instants spread
// over the frame: each is held for the EMP and cancelled by the worker, none is recorded as a beat
// tap, at the content's tempos and at low, usual and high frame rates. The worker hears of a touch two
// physics steps after the frame that noticed it, which may be later than a tenth of a fast beat after the
// touch, and two frames later at 20 frames a second.
struct HoldCase {
    const char* level; // LOOP:LEVEL:DIFFICULTY, a stage without enemies
    const char* name;
    int bpm;
    float fps;
};

constexpr HoldCase HOLD_CASES[] = {
    {"0:2:Training", "Level_02", 100, 20.0f},   {"0:2:Training", "Level_02", 100, 60.0f},
    {"0:2:Training", "Level_02", 100, 144.0f},  {"0:18:Training", "Level_18", 130, 20.0f},
    {"0:18:Training", "Level_18", 130, 60.0f},  {"0:18:Training", "Level_18", 130, 144.0f},
    {"0:24:Training", "Level_24", 140, 20.0f},  {"0:24:Training", "Level_24", 140, 60.0f},
    {"0:24:Training", "Level_24", 140, 144.0f},
};

void PrintTo(const HoldCase& c, std::ostream* out) {
    *out << c.name << " at " << c.fps << " frames per second";
}

class WorkerOffBeatHoldTest : public ::testing::TestWithParam<HoldCase> {};

TEST_P(WorkerOffBeatHoldTest, NoOffBeatTouchOnAWorkerIsRecordedAsABeatTap) {
    const HoldCase& c = GetParam();
    const LevelTiming timing = TimingOf(c.name, Difficulty::Training);
    ASSERT_NEAR(timing.beat, 60.0 / c.bpm, 1e-9);
    const double frame = 1.0 / c.fps;
    TempFolder folder("emp-hold");
    SaveTutorialProgress(folder.path / "data", GamePlayProgress::DUMMY_MK1, false);

    struct Touch {
        double at;          // the scripted instant on the music clock
        size_t worker;      // which of the two
        engine::Vec2 aimed; // where the worker stood when the touch was aimed
        bool checked = false;
        bool onMovingWorker = false; // the worker rode up with the scaffolding meanwhile
    };
    struct Log {
        std::string problem;
        int nextBeat = 1;
        std::vector<Touch> touches;
        std::vector<float> held;     // off-beat touches the tracker held
        std::vector<float> recorded; // off-beat touches it recorded as beat taps
        float lastBeatTap = 0.0f;
    } log;
    auto touchAt = [&log](float t) -> Touch* {
        for (Touch& touch : log.touches)
            if (std::abs(touch.at - t) < 1e-4)
                return &touch;
        return nullptr;
    };
    // The worker has heard of a touch by then: two physics steps, and two frames at 20 a second.
    const double heard = std::max(3.0 * frame, 0.06);
    auto director = [&](LevelManager& manager) {
        if (manager.GetCurrentState() != State::PLAYING || !log.problem.empty())
            return;
        auto* tracker = manager.GetComponent<InGameRhythmicPerformanceTracker>();
        Worker* workers[] = {WorkerAt(manager, 0), WorkerAt(manager, 1)};
        if (tracker == nullptr || workers[0] == nullptr || workers[1] == nullptr) {
            log.problem = "the level has no tracker or not two workers";
            return;
        }
        auto centre = [&workers](size_t i) {
            return ScreenCentreOf(*workers[i]->GetFingerTapTargetCollider());
        };
        const double music = manager.GetAudioElapsedTime();
        const float waiting = tracker->WaitingBeatTapTime();
        if (waiting != 0.0f && touchAt(waiting) != nullptr &&
            std::find(log.held.begin(), log.held.end(), waiting) == log.held.end())
            log.held.push_back(waiting);
        // An off-beat tap recorded stays the last beat tap until the next beat's, frames later.
        if (tracker->LastBeatTapTime != log.lastBeatTap) {
            log.lastBeatTap = tracker->LastBeatTapTime;
            if (touchAt(log.lastBeatTap) != nullptr)
                log.recorded.push_back(log.lastBeatTap);
        }
        for (Touch& touch : log.touches) {
            if (touch.checked || music < touch.at + heard)
                continue;
            const engine::Vec2 now = centre(touch.worker);
            touch.onMovingWorker = std::abs(now.x - touch.aimed.x) + std::abs(now.y - touch.aimed.y) > 5.0f;
            touch.checked = true;
        }
        // Each touch aimed where its worker stands a few frames before it, the two workers in turn.
        const double beat = timing.beat;
        if (log.nextBeat >= timing.beats - 2)
            return;
        // Golden-ratio steps spread the touches over a frame's length around the off-beat.
        const double within = (std::fmod(log.nextBeat * 0.6180339887, 1.0) - 0.5) * frame;
        const double at = (log.nextBeat + 0.5) * beat + within;
        if (music < at - 3.0 * frame)
            return;
        const size_t index = static_cast<size_t>(log.nextBeat % 2);
        if (!TapWorkerAt(*workers[index], at, log.problem))
            return;
        log.touches.push_back({at - EARLY, index, centre(index)});
        ++log.nextBeat;
    };
    LevelRun run = PlayLevel(c.level, OnBeatPlayer(timing), folder.path, 7, {}, director, c.fps);
    ASSERT_TRUE(run.reachedRecap) << run.failure;
    ASSERT_TRUE(log.problem.empty()) << log.problem;
    ASSERT_GT(log.touches.size(), static_cast<size_t>(timing.beats / 2));
    // Every touch was a tap held for the EMP, so the check below saw them all.
    EXPECT_EQ(log.held.size(), log.touches.size());
    const auto moving = std::count_if(log.touches.begin(), log.touches.end(),
                                      [](const Touch& touch) { return touch.onMovingWorker; });
    EXPECT_LT(moving, static_cast<long>(log.touches.size() / 4)) << "too few touches on a still worker";
    // A touch may miss a worker that rides up meanwhile, as it would a person's; every other one must
    // reach its worker before the hold ends.
    std::vector<float> onStillWorkers;
    for (float t : log.recorded)
        if (!touchAt(t)->onMovingWorker)
            onStillWorkers.push_back(t);
    EXPECT_TRUE(onStillWorkers.empty())
        << onStillWorkers.size() << " of " << log.touches.size()
        << " off-beat touches on a still worker recorded as beat taps, the "
        << "first at " << (onStillWorkers.empty() ? 0.0f : onStillWorkers.front());
}

INSTANTIATE_TEST_SUITE_P(Tempos, WorkerOffBeatHoldTest, ::testing::ValuesIn(HOLD_CASES),
                         [](const ::testing::TestParamInfo<HoldCase>& info) {
                             return std::string(info.param.name) + "_" + std::to_string(info.param.bpm) +
                                    "bpm_" + std::to_string(static_cast<int>(info.param.fps)) + "fps";
                         });

INSTANTIATE_TEST_SUITE_P(
    Progress, WorkerEmpTest,
    ::testing::Values(EmpCase{"NoTutorial", std::nullopt, false, false},
                      EmpCase{"ThiefTutorialStarted", GamePlayProgress::THIEF_MK1, false, false},
                      EmpCase{"DummyTutorialStarted", GamePlayProgress::DUMMY_MK1, false, true},
                      EmpCase{"DummyTutorialCompleted", GamePlayProgress::DUMMY_MK1, true, true}),
    [](const ::testing::TestParamInfo<EmpCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace game::scenarios
