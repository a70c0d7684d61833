// The gameplay tutorial played headless from its scene by a scripted player who reads the running
// scene as a person would: it taps the intern's bubble on to the next message while the story waits,
// taps once to start each evaluation and then keeps the beat of the intern's tambourine. Mandatory
// runs go on to the level and save the tutorial as completed; replays go back to the map and save
// nothing; the skip button ends a run at any moment the same way; taps at the wrong moment neither
// move the bubble on nor leave the story stuck; a lost run goes back to the map with the tutorial
// still to do; the back key acts as in a level.

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frame/records/PlayableConfigLoader.h"
#include "frame/saves/PersistenceManager.h"
#include "frame/scenes/LevelSceneLoader.h"
#include "frame/scenes/SceneLoader.h"
#include "frame/services/SessionManagerProvider.h"
#include "frame/services/SilentSessionManager.h"
#include "frame/text/LocalizedTextMesh.h"
#include "frame/widgets/AbstractVerticalAnimatedButton.h"
#include "frontend/map/MapLevelSelector.h"
#include "frontend/map/TutorialButton.h"
#include "frontend/tutorial/GameplayLearningManager.h"
#include "frontend/tutorial/NarrativeTutorialControlsManager.h"
#include "frontend/tutorial/NarrativeTutorialScenes.h"
#include "level/LevelScoreManager.h"
#include "level/controls/MachineInterfaceViewManager.h"
#include "level/progression/LevelsProgressionManager.h"
#include "rhythm/clock/MetronomeRhythmHandler.h"
#include "rhythm/intern/InternAssistantMessageView.h"
#include "tests/support/FrontendRunFixture.h"
#include "tests/support/game/HeadlessDriver.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

namespace game::frontendtest {
namespace {

using Evaluation = AbstractNarrativeTutorialManager::EvaluationState;
using State = AbstractPlayableManager::State;

// Matches the "--fps" "100" that StartTutorial passes, so the two must change together. PlayerActs
// takes 1 / FPS, 0.01 s, as the length of one frame when it looks ahead for a beat, and frame
// limits read as hundredths of a second: 500 frames are 5 s.
constexpr float FPS = 100.0f;
/// Far from the skip and pause buttons at the bottom and the heads-up display at the top.
constexpr float TAP_U = 0.5f;
// Fractions of the screen, with v growing upwards: the pause test taps at 0.85 to land above the
// pause menu.
constexpr float TAP_V = 0.55f;

/// The messages of the whole story, in order; the grade message stands at GRADE_INDEX.
const std::vector<std::string>& StoryKeys() {
    // Built on the first call and kept for the whole program, so the returned reference stays
    // valid between tests.
    static const std::vector<std::string> keys = [] {
        // The order of the parts is the order the story must be told in, because the tests compare
        // this list with the recorded keys index by index. GOOD merely fills the place of the
        // grade message, whose key depends on how well the player did.
        std::vector<std::string> all = GameplayLearningManager::WelcomeMessages();
        for (const auto& part :
             {GameplayLearningManager::PerformanceMessages(PerformanceGrade::GOOD),
              GameplayLearningManager::ScoreMessages(), GameplayLearningManager::FeverMessages(),
              std::vector<std::string>{"NarrativeTutorialGameplayEnd1", "NarrativeTutorialGameplayEnd2"}})
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }();
    return keys;
}
// Zero-based, so it names the twelfth entry of StoryKeys. Adding or removing a message before the
// grade message shifts it, and this number must follow.
constexpr size_t GRADE_INDEX = 11;

/// Keeps the tutorial reports it is sent, as "launch Gameplay mandatory" or "complete Gameplay replay 0".
struct TutorialReportsSession : SilentSessionManager {
    // Kept in order of arrival. The loss test looks for reports that begin with "complete", so
    // that word has to stay first in the text.
    std::vector<std::string> reports;
    void LaunchNarrativeTutorial(const std::string& name, bool mandatory) override {
        reports.push_back("launch " + name + (mandatory ? " mandatory" : " replay"));
    }
    void CompleteNarrativeTutorial(const std::string& name, bool mandatory, int enemies) override {
        // The enemies count comes last, after a space, which gives "complete Gameplay mandatory 0"
        // for a mandatory run with none.
        reports.push_back("complete " + name + (mandatory ? " mandatory " : " replay ") +
                          std::to_string(enemies));
    }
};

// Fixture that holds both the run and the scripted player's memory of it. A test calls
// StartTutorial first, then PlayUntil, which steps the engine and lets PlayerActs queue taps.
// RunUntil and Frames, in contrast, move the run on without the player, which is how a test keeps
// the scene to itself. The members are public because the free function IsAt reads ShownKey.
class GameplayTutorialTest : public FrontendTest {
public:
    /// The tutorial scene for the chosen level 1, as the map opens it; a replay when `replay`.
    void StartTutorial(bool replay) {
        // Ends an earlier run before the new driver is built. Assigning over it would construct
        // the second driver while the first still lives.
        driver.reset();
        const std::filesystem::path script = root / "input.json";
        // The event list is empty because the taps are decided while the run goes on. The script
        // is still needed: TapAt casts the input source to a ScriptedInputSource and adds its taps
        // there.
        std::ofstream(script) << R"({"events": []})";
        CommandLine::Result parsed = CommandLine::Parse(
            {"--headless", "--data-dir", dataDir.string(), "--fps", "100", "--input-script", script.string(),
             "--scene", NarrativeTutorialScenes::NARRATIVE_TUTORIAL_SCENE, "--level", "0:1:Training"});
        ASSERT_TRUE(parsed.error.empty()) << parsed.error;
        GameDriver::RegisterContent();
        driver = std::make_unique<GameDriver>(parsed.options);
        driver->Start();
        // Chosen once the driver has started and before the test steps any frame. A type set here
        // makes the run a replay, for which IsMandatory() is false; a reset loader leaves the
        // tutorial mandatory for the level.
        LevelSceneLoader& loader = LevelSceneLoader::Instance();
        if (replay)
            loader.SetNarrativeTutorialToLoad(NarrativeTutorialData::Type::GAMEPLAY);
        else
            loader.ResetNarrativeTutorialToLoad();
    }

    // Null while no tutorial is in the scene or while it is inactive or disabled. Ask again after
    // a reload instead of keeping the pointer, since the manager belongs to the scene that was
    // left.
    static GameplayLearningManager* Tutorial() {
        auto* tutorial = Find<GameplayLearningManager>();
        return tutorial != nullptr && tutorial->isActiveAndEnabled() ? tutorial : nullptr;
    }

    // The key of the bubble's current text, or an empty string when there is no bubble, it is
    // hidden, or it has no text or key. The blank message's key is returned like the others, so
    // callers that want real messages filter it out themselves.
    static std::string ShownKey(GameplayLearningManager& tutorial) {
        InternAssistantMessageView* bubble = tutorial.GetInternAssistantMessageView();
        LocalizedTextMesh* text = bubble != nullptr ? bubble->GetMessageText() : nullptr;
        if (bubble == nullptr || !bubble->gameObject().activeInHierarchy() || text == nullptr ||
            !text->textKey)
            return {};
        return *text->textKey;
    }

    // Queues a tap for the next frame, so nothing happens until the engine is stepped. Tests
    // therefore run a frame or two before they read the effect.
    void TapAt(float u, float v) {
        auto* script = dynamic_cast<engine::ScriptedInputSource*>(
            driver->engine().GetSystem<engine::InputSystem>()->source());
        // A failed ASSERT returns from this helper alone; the calling test is marked as failed but
        // goes on.
        ASSERT_NE(script, nullptr);
        script->Tap(engine::ScriptedInputSource::When::AtFrame(driver->engine().FrameCount() + 1),
                    engine::ScriptedInputSource::Point::Fraction(u, v));
    }

    void TapSkipButton() {
        GameplayLearningManager* tutorial = Tutorial();
        ASSERT_NE(tutorial, nullptr);
        auto* skip = tutorial->GetNarrativeTutorialControlsManager()->SkipButton.Get();
        ASSERT_NE(skip, nullptr);
        // The target is the centre of the "Button" child, measured in pixels at the moment of the
        // call, so the tap follows the layout instead of relying on a fixed fraction as TapAt
        // does.
        engine::GameObject* plate = FindIn(skip->gameObject(), "Button");
        ASSERT_NE(plate, nullptr);
        const engine::Vec2 centre = plate->GetComponent<engine::RectTransform>()->GetScreenRect().center();
        auto* script = dynamic_cast<engine::ScriptedInputSource*>(
            driver->engine().GetSystem<engine::InputSystem>()->source());
        script->Tap(engine::ScriptedInputSource::When::AtFrame(driver->engine().FrameCount() + 1),
                    engine::ScriptedInputSource::Point::Pixels(centre.x, centre.y));
    }

    /// One frame of the player: on to the next message while the story waits, one tap to start an
    /// evaluation, then a tap on every beat of the tambourine (none in the first `idleBeats` beats).
    void PlayerActs(GameplayLearningManager& tutorial) {
        const uint64_t frame = driver->engine().FrameCount();
        const Evaluation state = tutorial.GetEvaluationState();
        InternAssistantMessageView* bubble = tutorial.GetInternAssistantMessageView();
        // Outside an evaluation the player only reads. The beat bookkeeping below is skipped, so
        // tappedBeat keeps its value from the last evaluation.
        if (state == Evaluation::NONE) {
            const std::string key = ShownKey(tutorial);
            // Waits for the whole message because a tap during the reveal would act on the reveal
            // and not on the next message. The gap keeps one message from being tapped twice,
            // since a tap lands a frame after it is queued: with lastTap at 100, the next may come
            // at frame 121 and not before.
            if (tutorial.AllowMessageClick() && bubble != nullptr && bubble->IsWholeMessageDisplayed &&
                !key.empty() && key != InternAssistantMessageView::BLANK_MESSAGE_KEY &&
                frame > lastTap + 20) {
                TapAt(TAP_U, TAP_V);
                lastTap = frame;
            }
            return;
        }
        const float beat = tutorial.GetBeatDuration();
        MetronomeRhythmHandler* clock = tutorial.GetMetronomeRhythmHandler();
        if (clock == nullptr || beat <= 0.0f)
            return;
        // The tap lands on the next frame: taken when a beat falls before it. The clock restarts at
        // each evaluation.
        const float now = clock->GetRhythmElapsedTime();
        // The last beat to fall by the end of the coming frame. With a beat of 0.5 s and now at
        // 0.99, (0.99 + 0.01 + 0.0001) / 0.5 gives 2.0002, so beat 2, due at 1.0 s, is tapped in
        // time. At 0.98 the result is 1.98 and beat 1 is already past. The 1e-4 absorbs rounding
        // when a beat falls exactly one frame ahead.
        const auto nextBeat = static_cast<long>(std::floor((now + 1.0f / FPS + 1e-4f) / beat));
        // Without this, a restarted clock would leave the player silent until it caught up: with
        // tappedBeat at 30, beats 1 to 30 of the new evaluation would get no tap. When nextBeat is
        // 1 it drops to 0, and beat 1 is tapped again.
        if (nextBeat < tappedBeat)
            tappedBeat = nextBeat - 1;
        // The first check gives a beat one tap at most; the second drops a beat that is not ahead
        // of the clock, so no tap comes late. It also passes over beat 0 when the clock stands at
        // zero.
        if (nextBeat <= tappedBeat || nextBeat * beat <= now)
            return;
        // Marked before the state is looked at, so a beat that gets no tap, whether idle or during
        // START_EVALUATION, is used up too.
        tappedBeat = nextBeat;
        if (state == Evaluation::READY) {
            TapAt(TAP_U, TAP_V);
            lastTap = frame;
            // Starts the count for the evaluation that this tap brings on. The count then takes in
            // the idle beats as well as the tapped ones.
            evaluationBeats = 0;
            // Only the first evaluation starts idle.
            if (tutorial.GetState() != GameplayLearningManager::State::CREATED)
                idleBeats = 0;
        } else if (state == Evaluation::EVALUATING && evaluationBeats++ >= idleBeats) {
            // The count is compared before it goes up: with idleBeats at 8, counts 0 to 7 pass in
            // silence and the ninth beat is the first one tapped. With 0, the first counted beat
            // is tapped.
            TapAt(TAP_U, TAP_V);
            lastTap = frame;
        }
    }

    /// Runs the player until `stop` holds (checked before it acts) or the run leaves the tutorial
    /// scene; whether `stop` held.
    bool PlayUntil(const std::function<bool(GameplayLearningManager&)>& stop, int limit = 120 * 100) {
        // The limit counts frames, so the default of 120 * 100 is two minutes of game time.
        // Reaching it returns false, just like leaving the scene or a driver that stops, and a
        // caller who needs to know which must look at the active scene.
        for (int i = 0; i < limit; ++i) {
            if (ActiveScene() != NarrativeTutorialScenes::NARRATIVE_TUTORIAL_SCENE)
                return false;
            if (GameplayLearningManager* tutorial = Tutorial()) {
                // Recorded when the key differs from the last one, so a message that stays up for
                // hundreds of frames is listed once. The list carries on over several PlayUntil
                // calls in the same test.
                const std::string key = ShownKey(*tutorial);
                if (!key.empty() && key != InternAssistantMessageView::BLANK_MESSAGE_KEY &&
                    (shownKeys.empty() || shownKeys.back() != key))
                    shownKeys.push_back(key);
                // Checked before the player acts, so when it holds no tap has been queued on this
                // frame and the test finds the moment untouched.
                if (stop(*tutorial))
                    return true;
                PlayerActs(*tutorial);
                // Stray taps land between the evaluations; during one they would only be bad rhythm.
                if (strayTaps && stray(random) == 0 &&
                    tutorial->GetEvaluationState() != Evaluation::EVALUATING &&
                    tutorial->GetEvaluationState() != Evaluation::START_EVALUATION)
                    TapAt(strayU(random), TAP_V);
            }
            if (!driver->Step())
                return false;
        }
        return false;
    }

    /// Plays on until another scene than the tutorial's is running; that scene's name.
    std::string PlayToTheEnd() {
        // A condition that does not hold lets the player go on until the scene changes or the
        // limit runs out.
        PlayUntil([](GameplayLearningManager&) { return false; });
        // The result is not checked here. If the run is stuck, the name returned is still the
        // tutorial scene's, and the caller's comparison fails on it.
        RunUntil([] { return ActiveScene() != NarrativeTutorialScenes::NARRATIVE_TUTORIAL_SCENE; }, 500);
        return ActiveScene();
    }

    static MachineInterfaceViewManager* Machine(GameplayLearningManager& tutorial) {
        // Null when the machine object or its manager is missing. The fever helpers pass that on
        // as a null banner or a text that is not shown.
        engine::GameObject* machine =
            tutorial.GetNarrativeTutorialControlsManager()->MachineInterfaceViewGameObject.Get();
        return machine != nullptr ? machine->GetComponent<MachineInterfaceViewManager>() : nullptr;
    }

    /// The machine frame's fever banner image, or null.
    static engine::Image* FeverBanner(GameplayLearningManager& tutorial) {
        MachineInterfaceViewManager* view = Machine(tutorial);
        engine::GameObject* banner = view != nullptr ? view->FeverTextFxGameObject.Get() : nullptr;
        return banner != nullptr ? banner->GetComponent<engine::Image>() : nullptr;
    }

    /// The "fever" text that the banner's cue pops in.
    static bool FeverTextShown(GameplayLearningManager& tutorial) {
        MachineInterfaceViewManager* view = Machine(tutorial);
        engine::GameObject* text = view != nullptr ? view->FeverTextGameObject.Get() : nullptr;
        return text != nullptr && text->activeInHierarchy();
    }

    // Reads the model in memory. To learn what was saved on disk, call it inside SaveProgress,
    // which initialises the model from the data folder first.
    static bool Completed() {
        return LevelsProgressionManager::Instance().HasCompletedTutorial(GamePlayProgress::GAMEPLAY);
    }

    /// Progress saved through the progression model into the data folder before a run.
    void SaveProgress(const std::function<void(LevelsProgressionManager&)>& save) {
        // For use while no run is going on: before StartTutorial, or after the driver has been
        // reset. Init has to come before the callback, which otherwise would see whatever the
        // model held before.
        testing::HeadlessDriver::WithSavedData(dataDir, [&] {
            LevelsProgressionManager& progression = LevelsProgressionManager::Instance();
            progression.Init(PlayableConfigLoader::Instance(), PersistenceManager::Instance());
            save(progression);
        });
    }

    // Keys of the messages seen so far, in order, without blanks or immediate repeats.
    std::vector<std::string> shownKeys;
    // Frame on which the player last queued a tap. Stray taps and taps made by a test through
    // TapAt do not change it.
    uint64_t lastTap = 0;
    // Beats left without a tap at the start of the first evaluation. PlayerActs sets it to 0 once
    // a later one begins.
    int idleBeats = 0;
    int evaluationBeats = 0;
    // Number of the last beat dealt with, counted on the metronome's clock, which restarts.
    long tappedBeat = 0;
    bool strayTaps = false;
    // A fixed seed, so a failing run with stray taps can be repeated.
    std::mt19937 random{29};
    // PlayUntil taps on a 0, one value in 41, so about every 0.4 s at 100 frames per second.
    std::uniform_int_distribution<int> stray{0, 40};
    std::uniform_real_distribution<float> strayU{0.2f, 0.8f};
};

TEST_F(GameplayTutorialTest, APlayerWhoKeepsTheBeatBuildsTheTowerThenPlaysTheLevelAndTheMapUnlocksTheReplay) {
    StartTutorial(false);
    // The lookup below captures this local by reference, so it must be cleared before the test
    // ends, or the provider would be left pointing at a dead object.
    TutorialReportsSession session;
    SessionManagerProvider::Instance().SetSessionManagerLookup(
        [&session]() -> ISessionManager& { return session; });
    // The first period gets no tap: graded MISS, it changes nothing and the evaluation goes on.
    idleBeats = 8;
    bool missChangedNothing = true;
    bool shot = false;
    bool feverShot = false;
    bool feverOverBubble = false;
    int bubbleUnderFeverFrames = 0;
    int feverFrames = 0;
    int messageFrames = 0;
    bool handUnderCombo = false;
    std::string handPlace;
    // Stays at -1 if the tower is never seen built, so the check for a score above 0 fails in that
    // case too.
    int score = -1;
    // The condition returns false on every frame: it is used as an observer that looks at the
    // scene before each move of the player, until the tutorial scene is left.
    PlayUntil([&](GameplayLearningManager& tutorial) {
        // Looked at once 13 beats have been counted, 8 of them idle, so the player has already
        // begun to tap. As long as the state is still CREATED, the score has to be 0.
        if (tutorial.GetState() == GameplayLearningManager::State::CREATED &&
            tutorial.GetEvaluationState() == Evaluation::EVALUATING && evaluationBeats > 12)
            missChangedNothing =
                missChangedNothing && tutorial.GetLevelScoreManager()->GetLevelScore().Score == 0;
        // The flag takes the picture once, on the first frame where the message stands complete.
        if (!shot && ShownKey(tutorial) == "NarrativeTutorialGameplayPerformance2" &&
            tutorial.GetInternAssistantMessageView()->IsWholeMessageDisplayed) {
            Shoot(root / "hand.png", "gameplay-tutorial-hand.png");
            shot = true;
        }
        if (tutorial.GetState() == GameplayLearningManager::State::TOWER_BUILT)
            score = tutorial.GetLevelScoreManager()->GetLevelScore().Score;
        // The fever banner comes down over the bubble and the frame, whole, as in a level.
        if (engine::Image* banner = FeverBanner(tutorial);
            !feverShot && banner != nullptr && banner->isActiveAndEnabled() && banner->color().a > 0.99f &&
            FeverTextShown(tutorial)) {
            engine::Canvas* bubbleCanvas = tutorial.GetInternAssistantMessageView()
                                               ->GetComponentInChildren<engine::Graphic>(true)
                                               ->canvas();
            // The two root canvases are compared, as bubble and banner may hang under nested ones.
            // A bubble without a canvas leaves the flag false and fails the test.
            feverOverBubble = bubbleCanvas != nullptr &&
                              bubbleCanvas->rootCanvas()->DrawsBelow(*banner->canvas()->rootCanvas());
            Shoot(root / "fever.png", "gameplay-tutorial-fever.png");
            feverShot = true;
        }
        // The bubble is never under the fever banner or the fever text it pops in: its message is
        // read in full wherever it stands.
        if (MachineInterfaceViewManager* view = Machine(tutorial)) {
            engine::Image* banner = FeverBanner(tutorial);
            engine::GameObject* text = view->FeverTextGameObject.Get();
            InternAssistantMessageView* bubble = tutorial.GetInternAssistantMessageView();
            engine::Transform* messageText =
                bubble != nullptr ? bubble->transform().Find("Container/MessageText") : nullptr;
            auto* bubbleRect = messageText != nullptr
                                   ? messageText->gameObject().GetComponent<engine::RectTransform>()
                                   : nullptr;
            // Any trace of the banner counts here, while the picture above waits for an alpha over
            // 0.99: the message must stay clear during the fade as well.
            const bool bannerShown =
                banner != nullptr && banner->isActiveAndEnabled() && banner->color().a > 0.0f;
            const bool textShown = text != nullptr && text->activeInHierarchy();
            feverFrames += bannerShown || textShown ? 1 : 0;
            if (bubbleRect != nullptr && bubble->gameObject().activeInHierarchy()) {
                const engine::Rect message = bubbleRect->GetScreenRect();
                // Counts the frames in which there was a message area to cover. Without it, a
                // bubble that was never measured would pass the overlap check with zero bad
                // frames.
                messageFrames += message.height > 0.0f ? 1 : 0;
                const bool underBanner =
                    bannerShown && banner->rectTransform()->GetScreenRect().Overlaps(message);
                const bool underText =
                    textShown &&
                    text->GetComponent<engine::RectTransform>()->GetScreenRect().Overlaps(message);
                // A frame in which the message lies under both banner and text counts once.
                bubbleUnderFeverFrames += underBanner || underText ? 1 : 0;
            }
        }
        // The score explanations point at the combo indicator, from just below it (the hand nudges
        // up and down by half a unit).
        if (ShownKey(tutorial) == "NarrativeTutorialGameplayScore3" &&
            tutorial.GetInternAssistantMessageView()->IsWholeMessageDisplayed) {
            const engine::Vec3 combo = tutorial.ComboGameObject.Get()->transform().position();
            const engine::Vec3 hand = tutorial.HandAssistantGameObject.Get()->transform().position();
            // Overwritten on each frame of this message, so the last one decides. The vertical
            // tolerance of 0.6 leaves room for the half unit of nudging; sideways the hand must be
            // within 0.05.
            handUnderCombo =
                tutorial.HandAssistantGameObject.Get()->activeInHierarchy() &&
                std::fabs(hand.x - combo.x) < 0.05f &&
                std::fabs(hand.y - (combo.y - AbstractNarrativeTutorialManager::HAND_BELOW_COMBO)) < 0.6f;
            handPlace = ::testing::PrintToString(std::vector<float>{combo.x, combo.y, hand.x, hand.y});
        }
        return false;
    });
    EXPECT_TRUE(missChangedNothing);
    EXPECT_TRUE(handUnderCombo) << handPlace;
    EXPECT_TRUE(feverShot) << "no fever banner";
    EXPECT_TRUE(feverOverBubble) << "the fever banner is drawn under the intern's bubble";
    // 60 frames are 0.6 s, a floor well under the expected length, so small changes to the timing
    // of the cue do not break the test.
    EXPECT_GT(feverFrames, 60) << "the fever banner shows for about 2 s";
    EXPECT_GT(messageFrames, 0) << "the bubble's message was never seen";
    EXPECT_EQ(bubbleUnderFeverFrames, 0) << "the intern's bubble lies under the fever banner";
    EXPECT_GT(score, 0);
    RunUntil([] { return ActiveScene() != NarrativeTutorialScenes::NARRATIVE_TUTORIAL_SCENE; }, 500);
    EXPECT_EQ(ActiveScene(), SceneLoader::SCENE_LEVEL) << "level 1 lists no tutorial page";
    // The whole story was told, in order, naming the grade of the first period above MISS.
    ASSERT_EQ(shownKeys.size(), StoryKeys().size()) << ::testing::PrintToString(shownKeys);
    // The equal sizes asserted above allow both lists to be read with one index. The grade message
    // is left out because its key depends on the player's timing, and is checked on its own below.
    for (size_t i = 0; i < StoryKeys().size(); ++i)
        if (i != GRADE_INDEX) {
            EXPECT_EQ(shownKeys[i], StoryKeys()[i]);
        }
    EXPECT_TRUE(shownKeys[GRADE_INDEX] == "NarrativeTutorialGameplayPerformanceGOOD" ||
                shownKeys[GRADE_INDEX] == "NarrativeTutorialGameplayPerformanceGREAT" ||
                shownKeys[GRADE_INDEX] == "NarrativeTutorialGameplayPerformancePERFECT")
        << shownKeys[GRADE_INDEX];
    EXPECT_TRUE(Completed());
    // Cleared while the session is still alive, and before the map and the level are loaded, so
    // the reports compared next come from the tutorial alone.
    SessionManagerProvider::Instance().SetSessionManagerLookup({});
    EXPECT_EQ(session.reports,
              (std::vector<std::string>{"launch Gameplay mandatory", "complete Gameplay mandatory 0"}));

    // The map: the gameplay tutorial's replay button is unlocked, and level 1 plays straight away.
    SceneLoader::Instance().LoadScene(SceneLoader::SCENE_MAP);
    ASSERT_TRUE(RunUntil([] { return Find<MapLevelSelector>() != nullptr; }, 500));
    Frames(5);
    MapLevelSelector* map = Find<MapLevelSelector>();
    auto* button = map->GameplayTutorialGameObject.Get()->GetComponent<TutorialButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->gameObject().activeSelf());
    EXPECT_FALSE(button->Locked);
    // Calls the map's own handler instead of tapping a button, so this step checks where the level
    // leads and not the layout of the map.
    map->OnPlayLevelClicked(LevelsProgressionManager::Instance().GetPlayableConfig(1, Difficulty::Training),
                            Difficulty::Training);
    EXPECT_TRUE(RunUntil([] { return ActiveScene() == SceneLoader::SCENE_LEVEL; }, 500));

    // Saved on disk, not only in the running model.
    driver.reset();
    // Set inside the callback, so it stays false if the callback is not run. The driver is reset
    // first, and the model is then initialised again from the data folder.
    bool saved = false;
    SaveProgress([&](LevelsProgressionManager&) { saved = Completed(); });
    EXPECT_TRUE(saved);
}

TEST_F(GameplayTutorialTest, StrayTapsAtEveryMomentNeitherSkipAnythingNorLeaveTheStoryStuck) {
    StartTutorial(false);
    strayTaps = true;
    EXPECT_EQ(PlayToTheEnd(), SceneLoader::SCENE_LEVEL);
    EXPECT_TRUE(Completed());
    std::vector<std::string> expected = StoryKeys();
    // The count is enough to show both faults: a message skipped by a stray tap would shorten the
    // list, and one shown again after another would lengthen it.
    ASSERT_EQ(shownKeys.size(), expected.size()) << ::testing::PrintToString(shownKeys);
}

TEST_F(GameplayTutorialTest, ATapWhileReadyStartsTheEvaluationOnlyAtTheNextBeat) {
    StartTutorial(false);
    // PlayUntil returns before the player acts, so the tap that starts the evaluation is left to
    // the test.
    ASSERT_TRUE(
        PlayUntil([](GameplayLearningManager& t) { return t.GetEvaluationState() == Evaluation::READY; }));
    GameplayLearningManager* tutorial = Tutorial();
    const float beat = tutorial->GetBeatDuration();
    // Half a beat before the next one.
    ASSERT_TRUE(RunUntil([&] {
        // The window is a tenth of a beat and must be wider than one frame, or the run could step
        // over it. At a beat of 0.5 s it is 0.05 s, five frames of 0.01 s.
        const float phase = std::fmod(tutorial->GetTimeHelper()->TotalElapsedTime(), beat);
        return phase > 0.45f * beat && phase < 0.55f * beat;
    }));
    // Rounded down here and to the nearest below. With a beat of 0.5 s, a tap at 1.75 s gives beat
    // 3; an evaluation first seen at 2.01 s rounds from 4.02 to 4, which is 3 + 1. Rounding to the
    // nearest allows for a start noticed a frame late.
    const int beatOfTap = static_cast<int>(tutorial->GetTimeHelper()->TotalElapsedTime() / beat);
    TapAt(TAP_U, TAP_V);
    Frames(2);
    EXPECT_EQ(tutorial->GetEvaluationState(), Evaluation::START_EVALUATION);
    int framesWaiting = 0;
    // The cap of 200 frames, 2 s, turns an evaluation that does not start into a failed check
    // instead of an endless loop.
    while (tutorial->GetEvaluationState() == Evaluation::START_EVALUATION && framesWaiting < 200) {
        driver->Step();
        ++framesWaiting;
    }
    EXPECT_EQ(tutorial->GetEvaluationState(), Evaluation::EVALUATING);
    EXPECT_EQ(static_cast<int>(std::lround(tutorial->GetTimeHelper()->TotalElapsedTime() / beat)),
              beatOfTap + 1)
        << "the evaluation starts on the beat after the tap";
    // The tap came about half a beat early, so a wait this long shows that the evaluation held
    // back for the beat and did not start at once.
    EXPECT_GT(framesWaiting, 10);
    EXPECT_NEAR(tutorial->GetAudioElapsedTime(), 0.0f, 0.05f) << "the steps count from that beat";
}

TEST_F(GameplayTutorialTest, TapsWhileEvaluatingOrPausedNeverReachTheBubble) {
    StartTutorial(false);
    // Paused while a message waits for the player.
    ASSERT_TRUE(PlayUntil([this](GameplayLearningManager& t) {
        // The message has to be complete, because only then would a tap have moved it on.
        // Otherwise the unchanged key after the pause would prove nothing.
        return ShownKey(t) == "NarrativeTutorialGameplayIntro2" &&
               t.GetInternAssistantMessageView()->IsWholeMessageDisplayed;
    }));
    GameplayLearningManager* tutorial = Tutorial();
    NarrativeTutorialControlsManager* controls = tutorial->GetNarrativeTutorialControlsManager();
    controls->PauseGame();
    // Above the pause menu, whose buttons would resume or leave.
    for (int i = 0; i < 3; ++i) {
        TapAt(TAP_U, 0.85f);
        Frames(10);
    }
    EXPECT_EQ(ShownKey(*tutorial), "NarrativeTutorialGameplayIntro2");
    controls->ResumeGame();
    // The counterpart to the taps above: RunUntil does not let the player act, so this single tap
    // is what moves the bubble on.
    TapAt(TAP_U, TAP_V);
    EXPECT_TRUE(RunUntil([&] { return ShownKey(*tutorial) == "NarrativeTutorialGameplayIntro3"; }, 300))
        << "once resumed, a tap moves the bubble on";

    // The explanations begin while the evaluation still runs: taps then reach neither the reveal nor
    // the next message.
    ASSERT_TRUE(PlayUntil([this](GameplayLearningManager& t) {
        return ShownKey(t) == "NarrativeTutorialGameplayPerformance1" &&
               t.GetEvaluationState() == Evaluation::EVALUATING;
    }));
    InternAssistantMessageView* bubble = tutorial->GetInternAssistantMessageView();
    // Remembered because the reveal may already be finished when the moment is reached; in that
    // case there is nothing left to hurry and the last check is skipped.
    const bool whole = bubble->IsWholeMessageDisplayed;
    TapAt(TAP_U, TAP_V);
    Frames(2);
    // The evaluation must still be running after the tap has landed, or the checks that follow
    // would be about a different state.
    ASSERT_EQ(tutorial->GetEvaluationState(), Evaluation::EVALUATING);
    EXPECT_EQ(ShownKey(*tutorial), "NarrativeTutorialGameplayPerformance1");
    EXPECT_EQ(bubble->CurrentMessage(), 0u) << "no action ran";
    if (!whole) {
        EXPECT_FALSE(bubble->IsWholeMessageDisplayed) << "the reveal was not hurried";
    }
    EXPECT_EQ(PlayToTheEnd(), SceneLoader::SCENE_LEVEL);
}

/// Where the run stands when the player acts.
enum class Moment { FirstMessage, Ready, Evaluating, Explanations, FinishSpeech };

// Each moment may hold for many frames; PlayUntil stops at the first. Three are recognised by the
// message on screen and two by the evaluation state, so renaming a message key breaks them without
// a compile error and the run then misses its moment.
bool IsAt(GameplayLearningManager& tutorial, Moment moment) {
    switch (moment) {
    case Moment::FirstMessage:
        return GameplayTutorialTest::ShownKey(tutorial) == "NarrativeTutorialGameplayIntro1";
    case Moment::Ready:
        return tutorial.GetEvaluationState() == Evaluation::READY;
    case Moment::Evaluating:
        return tutorial.GetEvaluationState() == Evaluation::EVALUATING;
    case Moment::Explanations:
        return GameplayTutorialTest::ShownKey(tutorial) == "NarrativeTutorialGameplayPerformance2";
    case Moment::FinishSpeech:
        return GameplayTutorialTest::ShownKey(tutorial) == "NarrativeTutorialGameplayEnd1";
    }
    return false;
}

/// A mandatory run or a replay, and the moment the player acts in it.
struct MomentCase {
    // Also becomes the test's name in GoogleTest, so it must be unique within the suite and made
    // of letters, digits or underscores.
    const char* name;
    Moment moment;
    bool replay;
};

class GameplayTutorialSkipTest : public GameplayTutorialTest,
                                 public ::testing::WithParamInterface<MomentCase> {};

TEST_P(GameplayTutorialSkipTest, TheSkipButtonEndsTheRunAsTheFarewellDoes) {
    const MomentCase& c = GetParam();
    StartTutorial(c.replay);
    ASSERT_TRUE(PlayUntil([&](GameplayLearningManager& t) { return IsAt(t, c.moment); })) << c.name;
    EXPECT_EQ(Tutorial()->IsMandatory(), !c.replay);
    TapSkipButton();
    // Once the skip is taken (its button swings away), no bubble stays while the intern walks off.
    int bubbleFramesAfterSkip = 0;
    // Returns false as long as the tutorial scene is active, so that every frame on the way out is
    // examined.
    ASSERT_TRUE(RunUntil(
        [&] {
            if (ActiveScene() != NarrativeTutorialScenes::NARRATIVE_TUTORIAL_SCENE)
                return true;
            GameplayLearningManager* tutorial = Tutorial();
            auto* skip = tutorial != nullptr
                             ? tutorial->GetNarrativeTutorialControlsManager()->SkipButton.Get()
                             : nullptr;
            InternAssistantMessageView* bubble =
                tutorial != nullptr ? tutorial->GetInternAssistantMessageView() : nullptr;
            // A button that is no longer shown marks the skip as taken. Frames before that are not
            // counted, since the bubble may still be up until the tap has landed.
            if (skip != nullptr && !skip->IsShown() && bubble != nullptr &&
                bubble->gameObject().activeInHierarchy())
                ++bubbleFramesAfterSkip;
            return false;
        },
        1000))
        << "the skip leaves the tutorial";
    EXPECT_EQ(bubbleFramesAfterSkip, 0) << "the emptied bubble stayed on screen";
    if (c.replay) {
        EXPECT_EQ(ActiveScene(), SceneLoader::SCENE_MAP);
        EXPECT_FALSE(
            LevelsProgressionManager::Instance().HasStartedOrCompletedTutorial(GamePlayProgress::GAMEPLAY))
            << "a replay saves nothing";
    } else {
        EXPECT_EQ(ActiveScene(), SceneLoader::SCENE_LEVEL);
        EXPECT_TRUE(Completed()) << "a skipped mandatory run counts as done";
    }
}

// Mandatory runs are skipped at all five moments, replays at three of them, because both kinds
// share the way out and differ in where it leads and what is saved.
INSTANTIATE_TEST_SUITE_P(
    Moments, GameplayTutorialSkipTest,
    ::testing::Values(MomentCase{"MandatoryAtTheFirstMessage", Moment::FirstMessage, false},
                      MomentCase{"MandatoryWhileReady", Moment::Ready, false},
                      MomentCase{"MandatoryWhileEvaluating", Moment::Evaluating, false},
                      MomentCase{"MandatoryDuringTheExplanations", Moment::Explanations, false},
                      MomentCase{"MandatoryDuringTheFarewell", Moment::FinishSpeech, false},
                      MomentCase{"ReplayAtTheFirstMessage", Moment::FirstMessage, true},
                      MomentCase{"ReplayWhileEvaluating", Moment::Evaluating, true},
                      MomentCase{"ReplayDuringTheFarewell", Moment::FinishSpeech, true}),
    [](const ::testing::TestParamInfo<MomentCase>& info) { return std::string(info.param.name); });

class GameplayTutorialLossTest : public GameplayTutorialTest,
                                 public ::testing::WithParamInterface<MomentCase> {};

TEST_P(GameplayTutorialLossTest, ALostRunEndsItsStoryAndGoesBackToTheMapWithTheTutorialStillToDo) {
    const MomentCase& c = GetParam();
    StartTutorial(c.replay);
    TutorialReportsSession session;
    SessionManagerProvider::Instance().SetSessionManagerLookup(
        [&session]() -> ISessionManager& { return session; });
    ASSERT_TRUE(PlayUntil([&](GameplayLearningManager& t) { return IsAt(t, c.moment); })) << c.name;
    // What a level's overheat gauge calls at its maximum.
    Tutorial()->OnMaximumOverheatReached();
    // Asserted at once, as the loop below merely checks that the loss lasts.
    ASSERT_EQ(Tutorial()->GetCurrentState(), State::DONE_LOST);
    // The player keeps tapping where the bubble was: neither the story nor the play comes back.
    bool stayedLost = true;
    // Kept apart from shownKeys, which already holds the messages told before the loss. It has to
    // stay empty.
    std::vector<std::string> shownAfter;
    // Steps the engine by hand instead of calling PlayUntil, whose player would tap only when a
    // message allows it. The limit of 1000 frames is 10 s.
    for (int frame = 0; frame < 1000 && ActiveScene() == NarrativeTutorialScenes::NARRATIVE_TUTORIAL_SCENE;
         ++frame) {
        if (GameplayLearningManager* tutorial = Tutorial()) {
            stayedLost = stayedLost && tutorial->GetCurrentState() == State::DONE_LOST &&
                         tutorial->GetEvaluationState() == Evaluation::NONE;
            const std::string key = ShownKey(*tutorial);
            if (!key.empty() && key != InternAssistantMessageView::BLANK_MESSAGE_KEY &&
                (shownAfter.empty() || shownAfter.back() != key))
                shownAfter.push_back(key);
        }
        if (frame % 15 == 0)
            TapAt(TAP_U, TAP_V);
        driver->Step();
    }
    SessionManagerProvider::Instance().SetSessionManagerLookup({});
    EXPECT_EQ(ActiveScene(), SceneLoader::SCENE_MAP) << "the lost run goes back to the map";
    EXPECT_TRUE(stayedLost);
    EXPECT_TRUE(shownAfter.empty()) << ::testing::PrintToString(shownAfter);
    EXPECT_FALSE(Completed());
    // Together with the check above this pins a mandatory run to started but not completed, and a
    // replay to neither.
    EXPECT_EQ(LevelsProgressionManager::Instance().HasStartedOrCompletedTutorial(GamePlayProgress::GAMEPLAY),
              !c.replay)
        << "a mandatory run stays started, a replay saves nothing";
    // rfind with position 0 looks at the start of the text alone, so this reads as "does not begin
    // with complete". Launch reports are allowed.
    for (const std::string& report : session.reports)
        EXPECT_EQ(report.rfind("complete", 0), std::string::npos) << "no farewell after a loss: " << report;
}

INSTANTIATE_TEST_SUITE_P(
    Moments, GameplayTutorialLossTest,
    ::testing::Values(MomentCase{"MandatoryAtTheFirstMessage", Moment::FirstMessage, false},
                      MomentCase{"MandatoryWhileEvaluating", Moment::Evaluating, false},
                      MomentCase{"MandatoryDuringTheExplanations", Moment::Explanations, false},
                      MomentCase{"ReplayWhileReady", Moment::Ready, true}),
    [](const ::testing::TestParamInfo<MomentCase>& info) { return std::string(info.param.name); });

/// What the back key did.
enum class Outcome { ToTheMap, Paused, Resumed, Nothing };

struct BackKeyCase {
    const char* name;
    Moment moment;
    /// Paused, or lost, before the back key.
    bool pausedFirst;
    bool lostFirst;
    // The play state expected after the pause or the loss has been applied and before the key is
    // pressed. It is asserted, so a wrong setup is not mistaken for a wrong reaction.
    State before;
    Outcome outcome;
};

class GameplayTutorialBackKeyTest : public GameplayTutorialTest,
                                    public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(GameplayTutorialBackKeyTest, TheBackKeyActsAsInALevel) {
    const BackKeyCase& c = GetParam();
    StartTutorial(false);
    ASSERT_TRUE(PlayUntil([&](GameplayLearningManager& t) { return IsAt(t, c.moment); })) << c.name;
    GameplayLearningManager* tutorial = Tutorial();
    if (c.pausedFirst)
        tutorial->GetNarrativeTutorialControlsManager()->PauseGame();
    if (c.lostFirst)
        tutorial->OnMaximumOverheatReached();
    ASSERT_EQ(tutorial->GetCurrentState(), c.before);
    // Calls the handler directly, so the test does not depend on which key is bound to going back.
    tutorial->OnBackPressed();
    Frames(2);
    switch (c.outcome) {
    case Outcome::ToTheMap:
        EXPECT_TRUE(RunUntil([] { return ActiveScene() == SceneLoader::SCENE_MAP; }, 300));
        EXPECT_FALSE(Completed()) << "quitting is no completion";
        // The tutorial has been left, so there is no run to finish, unlike the other outcomes.
        return;
    case Outcome::Paused:
        EXPECT_EQ(tutorial->GetCurrentState(), State::PAUSED);
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        // A second press resumes the run; with the time scale at 0 it could not reach its end
        // below.
        tutorial->OnBackPressed();
        break;
    case Outcome::Resumed:
        EXPECT_EQ(tutorial->GetCurrentState(), State::PLAYING);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        break;
    case Outcome::Nothing:
        // Three signs that the key was ignored: the state is unchanged, the scene is the same, and
        // no departure has been started that would show only later.
        EXPECT_EQ(tutorial->GetCurrentState(), c.before);
        EXPECT_EQ(ActiveScene(), NarrativeTutorialScenes::NARRATIVE_TUTORIAL_SCENE);
        EXPECT_FALSE(tutorial->IsLeaving());
        break;
    }
    // The run then goes on to its end.
    EXPECT_EQ(PlayToTheEnd(), SceneLoader::SCENE_LEVEL);
    EXPECT_TRUE(Completed());
}

// State::READY here is the play state and not Evaluation::READY: at the first message the play has
// not begun, and the key quits instead of pausing. Each row pairs one play state with its
// reaction, so a new state needs a row of its own.
INSTANTIATE_TEST_SUITE_P(
    States, GameplayTutorialBackKeyTest,
    ::testing::Values(
        BackKeyCase{"ReadyQuits", Moment::FirstMessage, false, false, State::READY, Outcome::ToTheMap},
        BackKeyCase{"PlayingPauses", Moment::Evaluating, false, false, State::PLAYING, Outcome::Paused},
        BackKeyCase{"PausedResumes", Moment::Explanations, true, false, State::PAUSED, Outcome::Resumed},
        BackKeyCase{"WonWaitsForTheFarewell", Moment::FinishSpeech, false, false, State::DONE_WON,
                    Outcome::Nothing},
        BackKeyCase{"LostQuits", Moment::Evaluating, false, true, State::DONE_LOST, Outcome::ToTheMap}),
    [](const ::testing::TestParamInfo<BackKeyCase>& info) { return std::string(info.param.name); });

TEST_F(GameplayTutorialTest, AReplayLeavesAnotherPendingMandatoryTutorialUntouched) {
    SaveProgress([](LevelsProgressionManager& progression) {
        // Sets up a player who has finished the first tutorial and has the second one pending. The
        // checks below read these numbers as GAMEPLAY and THIEF_MK1.
        progression.SaveCompletedTutorial(1);
        progression.SaveStartedTutorial(2);
    });
    StartTutorial(true);
    EXPECT_EQ(PlayToTheEnd(), SceneLoader::SCENE_MAP) << "a replay goes back to the map";
    LevelsProgressionManager& progression = LevelsProgressionManager::Instance();
    EXPECT_TRUE(progression.HasCompletedTutorial(GamePlayProgress::GAMEPLAY));
    EXPECT_TRUE(progression.HasStartedTutorial(GamePlayProgress::THIEF_MK1));
    EXPECT_FALSE(progression.HasCompletedTutorial(GamePlayProgress::THIEF_MK1));
    // The request must be used up by the run, or the next visit to the tutorial scene would be
    // taken for a replay again.
    EXPECT_FALSE(LevelSceneLoader::Instance().HasValidNarrativeTutorialData()) << "the replay was taken";
}

TEST_F(GameplayTutorialTest, ARestartFromThePauseMenuRunsTheReplayAgain) {
    StartTutorial(true);
    ASSERT_TRUE(
        PlayUntil([](GameplayLearningManager& t) { return t.GetEvaluationState() == Evaluation::READY; }));
    NarrativeTutorialControlsManager* controls = Tutorial()->GetNarrativeTutorialControlsManager();
    // The reload leads to a scene of the same name, so ActiveScene() cannot show that it happened;
    // a higher load count can.
    const auto loads = engine::Engine::Current().scenes().LoadCount();
    controls->PauseGame();
    controls->RestartGame();
    ASSERT_TRUE(RunUntil(
        [loads] { return engine::Engine::Current().scenes().LoadCount() > loads && Tutorial() != nullptr; },
        600))
        << "no reload";
    Frames(2);
    // The restart has to carry the replay over: a run that came back as mandatory would save
    // progress and go on to the level.
    EXPECT_FALSE(Tutorial()->IsMandatory());
    EXPECT_EQ(Tutorial()->GetReplayType(), NarrativeTutorialData::Type::GAMEPLAY);
    EXPECT_EQ(PlayToTheEnd(), SceneLoader::SCENE_MAP);
    EXPECT_FALSE(
        LevelsProgressionManager::Instance().HasStartedOrCompletedTutorial(GamePlayProgress::GAMEPLAY));
}

// Repeats the steps of StartTutorial with level 4, which has no tutorial of this kind. No player
// acts here, so the scene has to move on by itself.
TEST_F(GameplayTutorialTest, ALevelWithoutATutorialGoesOnToTheLevelInsteadOfAClosedScreen) {
    driver.reset();
    const std::filesystem::path script = root / "input.json";
    std::ofstream(script) << R"({"events": []})";
    CommandLine::Result parsed = CommandLine::Parse(
        {"--headless", "--data-dir", dataDir.string(), "--input-script", script.string(), "--scene",
         NarrativeTutorialScenes::NARRATIVE_TUTORIAL_SCENE, "--level", "0:4:Training"});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    GameDriver::RegisterContent();
    driver = std::make_unique<GameDriver>(parsed.options);
    driver->Start();
    LevelSceneLoader::Instance().ResetNarrativeTutorialToLoad();
    EXPECT_TRUE(RunUntil([] { return ActiveScene() == SceneLoader::SCENE_LEVEL; }, 300));
}

TEST_F(GameplayTutorialTest, AMandatoryRunBeforeALevelThatListsPagesGoesOnToThePagedTutorial) {
    StartTutorial(false);
    // Level 1 at Training lists a page, from a folder in front of the shipped content.
    const std::vector<std::filesystem::path> shipped = engine::Resources::Roots();
    // Restores the resource roots from its destructor, so they are put back even when an ASSERT
    // returns early. The roots are shared by the whole process, and later tests would otherwise
    // read the changed level.
    struct RestoreRoots {
        std::vector<std::filesystem::path> roots;
        ~RestoreRoots() { engine::Resources::SetRoots(roots); }
    } restore{shipped};
    const std::filesystem::path overlay = root / "content";
    const std::string gameplay = "Levels/Default/Training/Gameplays/Level_01";
    // Read while the shipped roots are still in force, so the overlay starts from the real level
    // and differs from it in its pages alone.
    nlohmann::json level = nlohmann::json::parse(*engine::Resources::LoadText(gameplay));
    level["tutorialPages"] = nlohmann::json::array({{{"name", "Page1"}}});
    std::filesystem::create_directories((overlay / gameplay).parent_path());
    // The overlay repeats the resource's path and adds the extension, as the resource name itself
    // carries none.
    std::ofstream(overlay / (gameplay + ".json")) << level.dump();
    // The overlay goes first so that its copy of the level is found before the shipped one, while
    // everything else still comes from the shipped roots.
    std::vector<std::filesystem::path> roots{overlay};
    roots.insert(roots.end(), shipped.begin(), shipped.end());
    engine::Resources::SetRoots(roots);
    // The paged tutorial's scene, unless the build has it already.
    if (!engine::SceneRegistry::Instance().Has(SceneLoader::SCENE_TUTORIAL))
        engine::SceneRegistry::Instance().Register(SceneLoader::SCENE_TUTORIAL, [](engine::Scene&) {});

    ASSERT_TRUE(PlayUntil(
        [](GameplayLearningManager& t) { return ShownKey(t) == "NarrativeTutorialGameplayIntro2"; }));
    // Skipping is the short way to the end of a mandatory run: it counts as completed, as the
    // farewell does, and the paged tutorial must come next instead of the level.
    TapSkipButton();
    EXPECT_TRUE(
        RunUntil([] { return ActiveScene() != NarrativeTutorialScenes::NARRATIVE_TUTORIAL_SCENE; }, 1000));
    EXPECT_EQ(ActiveScene(), SceneLoader::SCENE_TUTORIAL);
    EXPECT_TRUE(Completed());
}

} // namespace
} // namespace game::frontendtest
