#pragma once
// Plays an enemy learning scenario in the narrative tutorial scene headless, as a person would: it
// taps the intern's bubble when a whole message waits for a tap, taps the beat of the intern's
// tambourine (on the metronome clock, through the frame clock) while the intern asks for it, and
// gives each beat's gesture to the enemy the scene shows (the shared enemy bot's tactics, the
// saboteur's weak points). What the run showed is kept: the bubble's messages in order, the enemies
// sent with their spawn points and game times, and the session's tutorial reports.

#include "EnemyBot.h"
#include "EnemyFightingBot.h"
#include "engine/core/Time.h"
#include "frame/scenes/LevelSceneLoader.h"
#include "frame/text/LocalizedTextMesh.h"
#include "frontend/tutorial/AbstractEnemyLearningManager.h"
#include "frontend/tutorial/NarrativeTutorialScenes.h"
#include "frontend/tutorial/NarrativeTutorialStarter.h"
#include "rhythm/clock/MetronomeRhythmHandler.h"
#include "rhythm/intern/InternAssistantMessageView.h"

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game::scenarios::learning {

/// A session that also keeps the tutorial reports.
struct TutorialSession : testing::EnemyReportsSession {
    std::vector<std::string> launched;
    struct Completion {
        std::string name;
        bool mandatory = false;
        int enemies = -1;
    };
    std::vector<Completion> completed;

    void LaunchNarrativeTutorial(const std::string& name, bool mandatory) override {
        launched.push_back(name + (mandatory ? " mandatory" : " replay"));
    }
    void CompleteNarrativeTutorial(const std::string& name, bool mandatory, int enemies) override {
        completed.push_back({name, mandatory, enemies});
    }
};

/// What a tutorial run showed.
struct TutorialRun {
    /// The bubble's message keys, each time one is set.
    std::vector<std::string> messages;
    /// Game time at which each message of `messages` was set.
    std::vector<double> messageTimes;
    std::vector<int> spawnPoints;
    /// Game time at which each enemy was sent.
    std::vector<double> spawnTimes;
    int killed = 0;
    bool left = false;
    std::string nextScene;
    std::string failure;
    uint64_t frames = 0;

    /// The index of the first message `key` at or after `from`, or -1.
    int Find(const std::string& key, size_t from = 0) const {
        for (size_t i = from; i < messages.size(); ++i)
            if (messages[i] == key)
                return static_cast<int>(i);
        return -1;
    }
};

/// The running learning scenario, or null.
inline AbstractEnemyLearningManager* FindLearningManager() {
    for (engine::GameObject* root : engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects())
        if (root->name() == NarrativeTutorialScenes::STARTER)
            if (auto* starter = root->GetComponent<NarrativeTutorialStarter>())
                if (engine::GameObject* controller = starter->GetStartedController())
                    return controller->GetComponent<AbstractEnemyLearningManager>();
    return nullptr;
}

/// The bubble's text key now, or empty.
inline std::string BubbleKey(AbstractEnemyLearningManager& tutorial) {
    InternAssistantMessageView* view = tutorial.GetInternAssistantMessageView();
    LocalizedTextMesh* text = view != nullptr ? view->GetMessageText() : nullptr;
    return text != nullptr && text->textKey ? *text->textKey : std::string();
}

/// How the bot plays.
struct Playing {
    bots::Tactics tactics;
    bool fightSaboteur = false;
    /// Taps the bubble once a whole message waits (off: the run stays at the first message).
    bool readMessages = true;
    /// Called every frame before the bot decides: may change the tactics (e.g. after a failure).
    std::function<void(AbstractEnemyLearningManager&, bots::Tactics&)> adapt;
};

/// Seconds between two taps on the bubble: a reader's pace.
constexpr double READING_PAUSE = 0.3;

/// The bot of one run; call it after every frame.
class LearningScenarioBot {
public:
    LearningScenarioBot(Playing playing, TutorialRun& run) : playing_(std::move(playing)), run_(run) {}

    void Step(AbstractEnemyLearningManager& tutorial) {
        const double now = engine::Time::timeAsDouble();
        Record(tutorial, now);
        if (playing_.adapt)
            playing_.adapt(tutorial, playing_.tactics);
        EnemiesAttacksManager* hub = bots::HubOf(tutorial);
        bots::ObserveEnemies(hub, log, memory_, now);
        engine::ScriptedInputSource* script = RunningInputScript();
        if (script == nullptr || tutorial.GetCurrentState() == AbstractPlayableManager::State::PAUSED)
            return;
        ReadBubble(tutorial, *script, now);
        KeepTheBeat(tutorial, hub, *script, now);
    }

    bots::EnemyLog log;

private:
    void Record(AbstractEnemyLearningManager& tutorial, double now) {
        const std::string key = BubbleKey(tutorial);
        if (key != lastKey_ && !key.empty()) {
            run_.messages.push_back(key);
            run_.messageTimes.push_back(now);
        }
        lastKey_ = key;
        const std::vector<int>& sent = tutorial.GetSpawnPointsSent();
        while (run_.spawnPoints.size() < sent.size()) {
            run_.spawnPoints.push_back(sent[run_.spawnPoints.size()]);
            run_.spawnTimes.push_back(now);
        }
        run_.killed = tutorial.GetKilledEnemies();
    }

    void ReadBubble(AbstractEnemyLearningManager& tutorial, engine::ScriptedInputSource& script, double now) {
        InternAssistantMessageView* view = tutorial.GetInternAssistantMessageView();
        if (!playing_.readMessages || view == nullptr || !view->gameObject().activeInHierarchy() ||
            !view->IsWholeMessageDisplayed || !tutorial.AllowMessageClick() ||
            now - lastBubbleTap_ < READING_PAUSE)
            return;
        const std::optional<engine::Vec2> centre = ScreenCentreOf(&view->gameObject());
        if (!centre)
            return;
        script.Tap(engine::ScriptedInputSource::When::AtFrame(engine::Time::frameCount() + 1),
                   engine::ScriptedInputSource::Point::Pixels(centre->x, centre->y));
        lastBubbleTap_ = now;
    }

    void KeepTheBeat(AbstractEnemyLearningManager& tutorial, EnemiesAttacksManager* hub,
                     engine::ScriptedInputSource& script, double now) {
        MetronomeRhythmHandler* metronome = tutorial.GetMetronomeRhythmHandler();
        const double beat = tutorial.GetBeatDuration();
        if (hub == nullptr || metronome == nullptr || beat <= 0.0 || !tutorial.IsEvaluating() ||
            tutorial.GetCurrentState() != AbstractPlayableManager::State::PLAYING)
            return;
        // The metronome restarts at 0 when the evaluation begins; its beats stay on the grid.
        const double origin = metronome->InitialTime();
        if (origin != origin_) {
            origin_ = origin;
            memory_.nextBeat = static_cast<int>(std::floor((now - origin) / beat)) + 1;
        }
        const bots::BotClock onFrameClock = [](double t) {
            return engine::ScriptedInputSource::When::AtTime(t);
        };
        while (now >= origin + memory_.nextBeat * beat - bots::AIM_AHEAD) {
            const int number = memory_.nextBeat++;
            const double at = origin + number * beat - EARLY;
            AbstractSaboteur* saboteur = nullptr;
            if (SaboteurManager* saboteurs = hub->GetSaboteurManager())
                saboteur = saboteurs->Saboteur();
            if (playing_.fightSaboteur &&
                GestureOnSaboteurWeakPoint(saboteur, script, engine::ScriptedInputSource::When::AtTime(at)))
                continue;
            bots::GestureOnBeat(*hub, playing_.tactics, log, memory_, script, onFrameClock, number, at, beat,
                                now);
        }
    }

    Playing playing_;
    TutorialRun& run_;
    bots::BotMemory memory_;
    std::string lastKey_;
    double lastBubbleTap_ = -1.0;
    double origin_ = -1.0;
};

/// Plays the narrative tutorial scene for `level` ("LOOP:LEVEL:DIFFICULTY") until the intern has left
/// (or `stop` says so, or the time limit), with the bot; `extra` runs after the bot every frame. With
/// `replay` the map's replay button of that tutorial opened the scene.
inline TutorialRun PlayTutorial(const std::string& level, const std::filesystem::path& folder,
                                Playing playing, TutorialSession& session,
                                const std::function<bool(AbstractEnemyLearningManager&)>& stop = {},
                                double limitSeconds = 180.0,
                                const std::function<void(AbstractEnemyLearningManager&)>& extra = {},
                                std::optional<NarrativeTutorialData::Type> replay = std::nullopt) {
    TutorialRun run;
    testing::HeadlessDriver setup(folder);
    setup.Scene(NarrativeTutorialScenes::NARRATIVE_TUTORIAL_SCENE)
        .Level(level)
        .InputScript(R"({"events": []})", "bot.json")
        .Seed(7)
        .Fps(FPS);
    std::unique_ptr<GameDriver> driver = setup.Make();
    if (!driver) {
        run.failure = "bad command line";
        return run;
    }
    driver->Start();
    if (replay)
        LevelSceneLoader::Instance().SetNarrativeTutorialToLoad(*replay);
    else
        LevelSceneLoader::Instance().ResetNarrativeTutorialToLoad();
    // After the driver's start-up, which installs the edition's session, and before the controller
    // takes it.
    SessionManagerProvider::Instance().SetSessionManagerLookup(
        [&session]() -> ISessionManager& { return session; });
    LearningScenarioBot bot(std::move(playing), run);
    const auto limit = static_cast<uint64_t>(FPS * limitSeconds);
    while (driver->engine().FrameCount() < limit) {
        if (!driver->Step()) {
            run.failure = "the game quit";
            break;
        }
        AbstractEnemyLearningManager* tutorial = FindLearningManager();
        if (tutorial == nullptr) {
            run.failure =
                "no learning scenario running at frame " + std::to_string(driver->engine().FrameCount());
            break;
        }
        bot.Step(*tutorial);
        if (extra)
            extra(*tutorial);
        if (!tutorial->GetNextScene().empty()) {
            run.left = true;
            run.nextScene = tutorial->GetNextScene();
            break;
        }
        if (stop && stop(*tutorial))
            break;
    }
    run.frames = driver->engine().FrameCount();
    if (!run.left && run.failure.empty() && !stop)
        run.failure = "the intern never left (" + std::to_string(run.frames) + " frames)";
    return run;
}

} // namespace game::scenarios::learning
