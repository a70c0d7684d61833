// The end-of-level recap built from its "ScoreRecap" template: texts for a won and a lost level,
// the paced reveal, medals shown or not, the rank text, and leaving during the reveal.

#include "level/progression/ScoreRecapView.h"

#include "engine/assets/DataAssets.h"
#include "engine/assets/Templates.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frame/fx/LoaderFx.h"
#include "frame/saves/GameOptionsData.h"
#include "frame/services/AbstractGamesPlatformManager.h"
#include "frame/services/AbstractLeaderboardManager.h"
#include "frame/services/GamesPlatformManagerProvider.h"
#include "frame/services/ISessionManager.h"
#include "frame/services/LeaderboardManagerProvider.h"
#include "frame/services/SessionManagerProvider.h"
#include "frame/text/LocalizationManager.h"
#include "frame/widgets/DisabledLook.h"
#include "level/progression/IEndOfLevelViewListener.h"
#include "level/progression/IMedalsRecapListener.h"
#include "level/progression/MedalRecapView.h"
#include "level/progression/MedalsRecapView.h"
#include "level/progression/RecapTemplates.h"
#include "level/progression/RhythmicPerformanceRecapView.h"
#include "rhythm/music/SingleSourceAudioManager.h"
#include "rhythm/scoring/LevelsScoringSystemHelper.h"
#include "tests/frame/FrameTestFixture.h"
#include "tests/level/progression/ProgressionTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace game {
namespace {

// Length in seconds of one simulated frame, at sixty frames per second. Time in these tests moves
// only when the engine is ticked, so whatever is checked right after a call, with no Tick between,
// must have happened inside that call.
constexpr float FRAME = 1.0f / 60.0f;

/// A signed-in player called "Ada".
class SignedInPlatform : public AbstractGamesPlatformManager {
public:
    // Answers inside the call with a success, so no test has to wait for a login.
    void LogIn(engine::Component*, LogInCallback callback) override { OnLogInRequestDone(true, callback); }
    void LogOut() override {}
    bool IsGamesPlatformAllowed() const override { return true; }
    // The name ends up in the rank text: an answer of 7 is shown as "#7 - Ada".
    std::string GetLocalUserName() const override { return "Ada"; }

protected:
    bool IsLocalUserAuthenticated() const override { return true; }
};

/// Keeps the rank request so that the test answers it when it likes.
class HeldLeaderboard : public AbstractLeaderboardManager {
public:
    // Reported scores are dropped, as the tests here look only at rank requests and at the
    // leaderboard being opened.
    void ReportLevelScore(int, bool, int) override {}
    void ShowLeaderboardUI(int levelNumber, bool hardMode) override {
        shown.emplace_back(levelNumber, hardMode);
    }
    // Notes the request and stores the callback without calling it, which leaves the view in its
    // waiting state until the test calls pending itself. A second request would replace the first
    // callback.
    void GetRank(int levelNumber, bool hardMode, RankAction rankAction) override {
        asked.emplace_back(levelNumber, hardMode);
        pending = std::move(rankAction);
    }
    std::optional<std::string> GetLeaderboardId(int, bool) override { return "board"; }

    // Level number and hard mode flag of each rank request, in order of arrival.
    std::vector<std::pair<int, bool>> asked;
    std::vector<std::pair<int, bool>> shown;
    // Empty until a rank is asked for, so testing it as a condition tells whether the view made a
    // request.
    RankAction pending;
};

// Counts both ways out of the recap. The optional onCall runs inside the notification, which lets
// a test look at the view at the very moment the listener hears of it.
struct RecordingListener : IEndOfLevelViewListener {
    void OnLeaveLevel() override {
        ++leaves;
        if (onCall)
            onCall();
    }
    void OnRestartLevel() override {
        ++restarts;
        if (onCall)
            onCall();
    }
    int leaves = 0;
    int restarts = 0;
    std::function<void()> onCall;
};

// Common ground for the recap tests: it prepares the engine, the templates and a canvas, then
// builds a recap through Make or, already filled in, through Configure. Tests that need a
// signed-in player call SignIn before building the view.
class RecapTest : public testing::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // Audio and tweens are added before any recap exists, so that ticking the engine also
        // moves the jingle and the animations forward.
        engine->AddSystem(std::make_unique<engine::AudioEngine>());
        engine->AddSystem(std::make_unique<engine::TweenRunner>());
        // Make looks the recap up by name, so the templates must be registered before the first
        // test body runs.
        RecapTemplates::Register();
        // A fixed language keeps the texts set by the view and those read by Localized comparable.
        LocalizationManager::Instance().SetLanguage(SystemLanguage::English);
        engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvasObject->AddComponent<engine::Canvas>();
        canvas = canvasObject;
    }

    /// A signed-in platform answering through a held leaderboard; call before Make.
    void SignIn() {
        platform = std::make_unique<SignedInPlatform>();
        platform->HasAskedForGamesPlatform();
        // The option is changed in the loaded asset itself, so it has to be set before the view
        // looks at it.
        engine::DataAssets::Load<GameOptionsData>(GameOptionsData::NAME).IsGamesPlatformEnabled = true;
        // The provider receives a plain pointer, and the fixture stays the owner. TearDown takes
        // the pointer back.
        GamesPlatformManagerProvider::Instance().SetGamesPlatformManager(platform.get());
        leaderboard = std::make_unique<HeldLeaderboard>();
        LeaderboardManagerProvider::Instance().SetLeaderboardManager(leaderboard.get());
    }

    // Both providers are cleared before the base teardown, while the fixture's platform and
    // leaderboard still exist, so neither keeps a pointer to an object that dies with the fixture.
    // Nothing is cleared when the engine was never set up.
    void TearDown() override {
        if (engine) {
            GamesPlatformManagerProvider::Instance().SetGamesPlatformManager(nullptr);
            LeaderboardManagerProvider::Instance().SetLeaderboardManager(nullptr);
        }
        FrameTest::TearDown();
    }

    // Instantiates the template under the canvas and keeps the root, which tests with several
    // recaps destroy between passes. The view is returned without level data, which is enough for
    // tests that fill in a medal or the medals row directly.
    ScoreRecapView& Make() {
        const engine::Template* recap = engine::Templates::Instance().Find(RecapTemplates::SCORE_RECAP);
        EXPECT_NE(recap, nullptr);
        root = engine::Instantiate(*recap, &canvas->transform());
        return *root->GetComponent<ScoreRecapView>();
    }

    // Fills a new recap for level 4 with the standard thresholds of 1000, 2000 and 3000 for
    // bronze, silver and gold. The outcome is passed separately from the score, so a lost level
    // can still carry a score above a threshold.
    ScoreRecapView& Configure(bool won, bool showMedals, int score) {
        ScoreRecapView& view = Make();
        LevelDescription description;
        description.LevelNumber = 4;
        description.MonumentName = "Clock Tower";
        LevelScore levelScore;
        levelScore.Score = score;
        view.ConfigureLevel(won, showMedals, levelScore, description, testing::StandardRewards(), false,
                            &listener);
        return view;
    }

    // Rounds to the nearest whole number of frames: 0.35 seconds gives 21 frames, 0.32 gives 19,
    // and FRAME itself gives exactly one.
    void Tick(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / FRAME + 0.5f); ++i)
            engine->Tick(FRAME);
    }

    static std::string Text(const engine::Handle<engine::GameObject>& object) {
        auto* text = object ? object->GetComponentInChildren<engine::Text>(true) : nullptr;
        return text != nullptr ? text->text() : "<none>";
    }

    // An empty text is reported here, because a view showing nothing would otherwise match a
    // missing translation.
    static std::string Localized(const std::string& key) {
        std::string text = LocalizationManager::Instance().GetText(key);
        EXPECT_FALSE(text.empty()) << "no English text for " << key;
        return text;
    }

    MedalsRecapView& Medals(ScoreRecapView& view) {
        return *view.MedalsRecapViewGameObject->GetComponent<MedalsRecapView>();
    }

    // Slots follow the order of the rewards, so index 0 is bronze, 1 is silver and 2 is gold.
    // MAXSCORE, the fourth standard reward, has no slot in this list.
    std::vector<bool> MedalsShown(ScoreRecapView& view) {
        std::vector<bool> shown;
        for (int i = 0; i < 3; ++i)
            shown.push_back(Medals(view).GetMedal(i)->IsShown());
        return shown;
    }

    bool RankInteractable(ScoreRecapView& view) {
        return view.PlayerRankGameObject->GetComponent<engine::Selectable>()->interactable();
    }

    // The tests read whether this image is enabled to know if the loader is on display.
    engine::Image* LoaderImage(ScoreRecapView& view) {
        return view.PlayerRankGameObject->GetComponentInChildren<LoaderFx>(true)
            ->GetComponent<engine::Image>();
    }

    engine::Handle<engine::GameObject> canvas;
    engine::GameObject* root = nullptr;
    RecordingListener listener;
    // Both stay null unless SignIn is called, and the rank test relies on that to skip its
    // leaderboard check.
    std::unique_ptr<SignedInPlatform> platform;
    std::unique_ptr<HeldLeaderboard> leaderboard;
};

// The texts are compared right after configuration, with no frame in between, so ConfigureLevel
// has to set them itself. The level number is appended to its translated label after a space.
TEST_F(RecapTest, WonLevelTexts) {
    ScoreRecapView& view = Configure(true, true, 2500);
    EXPECT_EQ(Text(view.LevelNumberTextGameObject), Localized("EndOfLevelNumberLabel") + " 4");
    EXPECT_EQ(Text(view.LevelMonumentNameTextGameObject), "Clock Tower");
    EXPECT_EQ(Text(view.LevelStateTextGameObject), Localized("WonLevelState"));
    EXPECT_EQ(Text(view.WonRhythmicGradeLabel), Localized("WonRhythmicGrade"));
    EXPECT_TRUE(view.WonContainerGameObject->activeInHierarchy());
    EXPECT_FALSE(view.LoseContainerGameObject->activeInHierarchy());
    EXPECT_EQ(view.GetEndState(), ScoreRecapView::EndState::WON);
}

// The score of 2500 would earn silver, yet the level reads as lost: the outcome flag decides which
// container is active, not the score.
TEST_F(RecapTest, LostLevelTextsAndAdvice) {
    ScoreRecapView& view = Configure(false, true, 2500);
    EXPECT_EQ(Text(view.LevelStateTextGameObject), Localized("LostLevelState"));
    EXPECT_EQ(Text(view.LostRhythmicGradeLabel), Localized("LostRhythmicGrade"));
    EXPECT_FALSE(view.WonContainerGameObject->activeInHierarchy());
    EXPECT_TRUE(view.LoseContainerGameObject->activeInHierarchy());
    EXPECT_TRUE(view.LostCrossImage->GetComponent<engine::Image>()->enabled());
    const std::string advice = Text(view.LostAdviceText);
    // The test does not know which advice the view picks, so it accepts any of the numbered texts.
    bool known = false;
    for (int i = 1; i <= ScoreRecapView::ADVICE_COUNT; ++i)
        known = known || advice == Localized("LostAdviceText" + std::to_string(i));
    EXPECT_TRUE(known) << "advice \"" << advice << "\" is none of the eleven";
}

// Runs once for each outcome. The jingle must be looping and playing after 0.3 seconds, and silent
// 1.2 seconds after the player leaves.
TEST_F(RecapTest, JingleOfTheOutcomeLoopsAndFadesOnLeave) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won);
        ScoreRecapView& view = Configure(won, false, 100);
        Tick(0.3f);
        engine::AudioSource* source = view.GetComponent<SingleSourceAudioManager>()->GetAudioSource();
        ASSERT_NE(source->clip(), nullptr);
        EXPECT_NE(source->clip()->name().find(won ? "JingleSuccess" : "JingleFailure"), std::string::npos);
        EXPECT_TRUE(source->loop());
        EXPECT_TRUE(source->isPlaying());
        view.OnLeave();
        Tick(1.2f);
        EXPECT_FALSE(source->isPlaying());
        // The old recap is destroyed and a frame passes before the next one is built, so the two
        // outcomes do not overlap.
        engine::Destroy(root);
        Tick(FRAME);
    }
}

// Follows the reveal in its order: score, rhythm, then medals and rank. The session is completed
// first because its last argument, 72, is the percentage that the rhythm part must show.
TEST_F(RecapTest, RevealIsPacedAndEndsWithTheRank) {
    SessionManagerProvider::Instance().GetSessionManager().CompletePeriod({120.0f}, true, 1.0f, 0.0f, 72);
    ScoreRecapView& view = Configure(true, true, 2500);
    auto* rhythm = view.RhythmicPerformanceRecapViewGameObject->GetComponent<RhythmicPerformanceRecapView>();
    auto* percentage = rhythm->RhythmicScorePercentageTextGameObject->GetComponent<engine::Text>();
    const std::string rankBefore = view.GetPlayerRankText();

    view.ShowPerformanceRewardsAndRank();
    EXPECT_EQ(Text(view.ScoreValueTextGameObject), "2500") << "the score comes first";
    EXPECT_FALSE(percentage->enabled()) << "the rhythm waits one step";
    // These 21 frames are enough for the rhythm step but must end before the first medal and the
    // rank, which the checks below expect to be unchanged.
    Tick(0.35f);
    EXPECT_TRUE(percentage->enabled());
    EXPECT_EQ(percentage->text(), "72%");
    // The expected grade is taken from the scoring helper, so moving a grade threshold does not
    // break this test.
    const PerformanceGrade grade = LevelsScoringSystemHelper::Instance().GetPerformanceThreshold(72).Grade;
    EXPECT_EQ(rhythm->RhythmicScoreValueImageGameObject->GetComponent<engine::Image>()->sprite(),
              rhythm->GetPerformanceTextImage(grade));
    EXPECT_EQ(MedalsShown(view), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(view.GetPlayerRankText(), rankBefore);
    // By now about 2.35 seconds have passed and the reveal must be over. A score of 2500 reaches
    // 1000 and 2000 but not 3000, hence two medals.
    Tick(2.0f);
    EXPECT_EQ(MedalsShown(view), (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(Medals(view).IsCrossShown());
    EXPECT_EQ(view.GetPlayerRankText(), Localized("GamesPlatformNotAvailable"))
        << "the shipped platform is not available";
    EXPECT_FALSE(RankInteractable(view));
}

struct MedalCase {
    const char* name;
    bool won;
    bool showMedals;
    int score;
    // Expected slots in the order bronze, silver, gold.
    std::vector<bool> shown;
    bool cross;
};

class RecapMedalsTest : public RecapTest, public ::testing::WithParamInterface<MedalCase> {};

// Lets 3 seconds pass so that the whole reveal has run, then compares the final state with the
// table row.
TEST_P(RecapMedalsTest, MedalsShownAsFarAsTheScoreReaches) {
    const MedalCase& c = GetParam();
    ScoreRecapView& view = Configure(c.won, c.showMedals, c.score);
    view.ShowPerformanceRewardsAndRank();
    Tick(3.0f);
    EXPECT_EQ(MedalsShown(view), c.shown);
    EXPECT_EQ(Medals(view).IsCrossShown(), c.cross);
    if (!c.won) {
        EXPECT_EQ(view.GetPlayerRankText(), "") << "a lost level shows no rank";
    }
}

// The rows pin the edges. A score equal to a threshold earns the medal, as 3000 does for gold, and
// 999 falls one short of bronze and brings the cross. The cross belongs only to a won level whose
// medals are asked for: the lost row and the row without medals show neither medals nor cross.
INSTANTIATE_TEST_SUITE_P(
    Table, RecapMedalsTest,
    ::testing::Values(MedalCase{"BronzeAndSilver", true, true, 2500, {true, true, false}, false},
                      MedalCase{"ExactlyGold", true, true, 3000, {true, true, true}, false},
                      MedalCase{"BelowBronzeShowsTheCross", true, true, 999, {false, false, false}, true},
                      MedalCase{"LostShowsNoMedalEvenAsked", false, true, 2500, {false, false, false}, false},
                      MedalCase{"NotAskedShowsNone", true, false, 2500, {false, false, false}, false}),
    [](const ::testing::TestParamInfo<MedalCase>& info) { return info.param.name; });

// Leaving or restarting one frame into the reveal must finish everything still to come, and only
// then notify the listener. Both exits go through the same checks.
TEST_F(RecapTest, LeavingDuringTheRevealCompletesItBeforeTheListenerHears) {
    for (bool restart : {false, true}) {
        SCOPED_TRACE(restart);
        // Resets the counters and drops the callback of the previous pass, which refers to local
        // variables of that pass. The listener object stays the same, so the address handed over
        // by Configure remains valid.
        listener = {};
        SessionManagerProvider::Instance().GetSessionManager().CompletePeriod({120.0f}, true, 1.0f, 0.0f, 85);
        ScoreRecapView& view = Configure(true, true, 3100);
        auto* rhythm =
            view.RhythmicPerformanceRecapViewGameObject->GetComponent<RhythmicPerformanceRecapView>();
        bool complete = false;
        // The state is recorded inside the notification, because checking after OnLeave returns
        // could not tell whether the reveal was completed before or after the listener heard. If
        // the listener is never called, complete stays false and the test fails.
        listener.onCall = [&] {
            complete =
                Text(view.ScoreValueTextGameObject) == "3100" &&
                rhythm->RhythmicScorePercentageTextGameObject->GetComponent<engine::Text>()->enabled() &&
                MedalsShown(view) == std::vector<bool>{true, true, true} &&
                view.GetPlayerRankText() ==
                    LocalizationManager::Instance().GetText("GamesPlatformNotAvailable");
        };
        view.ShowPerformanceRewardsAndRank();
        // A single frame keeps the reveal far from its end: the medals and the rank are still to
        // be shown.
        Tick(FRAME);
        if (restart)
            view.OnRestart();
        else
            view.OnLeave();
        EXPECT_TRUE(complete);
        EXPECT_EQ(listener.leaves, restart ? 0 : 1);
        EXPECT_EQ(listener.restarts, restart ? 1 : 0);
        // The stopped reveal does not come back to show anything twice.
        Tick(2.0f);
        EXPECT_EQ(MedalsShown(view), (std::vector<bool>{true, true, true}));
        engine::Destroy(root);
        Tick(FRAME);
    }
}

struct RankCase {
    const char* name;
    const char* edition;
    bool signedIn;
    bool online;
    /// The leaderboard's answer, when the rank is asked for.
    std::optional<int> answer;
    /// A language key, or a raw text when it starts with '#', or "" for the text before.
    std::string expected;
    bool interactable;
};

class RecapRankTest : public RecapTest, public ::testing::WithParamInterface<RankCase> {};

// Calls ShowRankIfPossible directly, without the reveal, and plays the leaderboard's part by
// answering the held request.
TEST_P(RecapRankTest, RankTextByPlatformAndAnswer) {
    const RankCase& c = GetParam();
    // The edition and the sign-in are settled before the recap is built, since building it can
    // already depend on them.
    UseEdition(c.edition);
    if (c.signedIn)
        SignIn();
    ScoreRecapView& view = Configure(true, true, 2500);
    // Replaces the connection check, so the result does not depend on the machine running the
    // test. The lambda keeps its own copy of the flag.
    view.IsInternetReachable = [online = c.online] { return online; };
    auto* rankText = view.PlayerRankGameObject->GetComponentInChildren<engine::Text>(true);
    // A known marker text makes it possible to tell a rank text left alone from one that was
    // rewritten.
    rankText->SetText("before");
    view.ShowRankIfPossible();
    if (c.answer) {
        ASSERT_TRUE(leaderboard->pending);
        EXPECT_EQ(leaderboard->asked, (std::vector<std::pair<int, bool>>{{4, false}}));
        EXPECT_TRUE(LoaderImage(view)->enabled()) << "the loader shows while waiting";
        leaderboard->pending(*c.answer);
        EXPECT_FALSE(LoaderImage(view)->enabled()) << "the answer hides the loader";
    } else if (leaderboard) {
        EXPECT_FALSE(leaderboard->pending) << "no rank asked";
    }
    // The empty case is tested first because front() must not be called on an empty string. "#7 -
    // Ada" is then compared as it stands, and other values are looked up as language keys.
    const std::string expected = c.expected.empty()          ? std::string("before")
                                 : c.expected.front() == '#' ? c.expected
                                                             : Localized(c.expected);
    EXPECT_EQ(view.GetPlayerRankText(), expected);
    EXPECT_EQ(RankInteractable(view), c.interactable);
    // A rank button that opens nothing does not look like one.
    if (!c.interactable) {
        EXPECT_FLOAT_EQ(view.PlayerRankGameObject->GetComponent<engine::Image>()->color().a,
                        DisabledLook::DISABLED_ALPHA);
    }
}

// Unavailable platform, alternative store and no connection each give their own message and a
// disabled button. Once asked, the answer decides: 7 gives "#7 - Ada", -1 gives the invitation to
// see the rank, and 0 leaves the text as it was, with the button usable in all three. The research
// edition asks for nothing even when signed in and online.
INSTANTIATE_TEST_SUITE_P(
    Table, RecapRankTest,
    ::testing::Values(RankCase{"NotAvailable", "com.example.hallowgrit", false, true, std::nullopt,
                               "GamesPlatformNotAvailable", false},
                      RankCase{"AlternativeStore", "com.example.hallowgrit.alternativestore", false, true,
                               std::nullopt, "ComingSoon", false},
                      RankCase{"Offline", "com.example.hallowgrit", true, false, std::nullopt, "Offline",
                               false},
                      RankCase{"Ranked", "com.example.hallowgrit", true, true, 7, "#7 - Ada", true},
                      RankCase{"NoLeaderboard", "com.example.hallowgrit", true, true, -1, "WonSeeRank", true},
                      RankCase{"ZeroKeepsTheText", "com.example.hallowgrit", true, true, 0, "", true},
                      RankCase{"ResearchEditionShowsNoRank", "com.example.hallowgrit.veltrane", true, true,
                               std::nullopt, "", true}),
    [](const ::testing::TestParamInfo<RankCase>& info) { return info.param.name; });

// The button is already hidden once the recap is configured, without starting the reveal. This
// goes with the table row where that edition leaves the rank text untouched.
TEST_F(RecapTest, ResearchEditionHidesTheRankButton) {
    UseEdition("com.example.hallowgrit.veltrane");
    ScoreRecapView& view = Configure(true, true, 2500);
    EXPECT_FALSE(view.PlayerRankGameObject->activeInHierarchy());
}

// Opening the leaderboard needs no earlier rank request. The view must pass on the level number it
// was configured with, here 4, and false for hard mode.
TEST_F(RecapTest, RankButtonOpensTheLevelsLeaderboard) {
    SignIn();
    ScoreRecapView& view = Configure(true, true, 2500);
    view.OnPlayerRankButtonClicked();
    EXPECT_EQ(leaderboard->shown, (std::vector<std::pair<int, bool>>{{4, false}}));
}

// Labels count whole thousands and drop the remainder, so 2500 reads "2k" and 999 reads "0k". The
// same medal is initialised again for each value, so Init must also replace an earlier label.
TEST_F(RecapTest, MedalThresholdLabelsInThousands) {
    const std::pair<int, const char*> table[] = {{2500, "2k"}, {1000, "1k"}, {999, "0k"}, {12000, "12k"}};
    ScoreRecapView& view = Make();
    MedalRecapView* medal = Medals(view).GetMedal(0);
    for (auto [value, label] : table) {
        LevelReward reward;
        reward.Value = value;
        medal->Init(reward);
        EXPECT_EQ(Text(medal->ScoreGameObject), label) << value;
    }
}

struct CountingMedalsListener : IMedalsRecapListener {
    void OnMedalShown() override { ++shown; }
    int shown = 0;
};

// Drives the medals row on its own with 5000 points, above all the thresholds. The first medal
// appears inside the call and the others follow one step apart, unless ShowRewardsImmediately cuts
// the wait short.
TEST_F(RecapTest, MedalsOneByOneThenTheRestAtOnce) {
    ScoreRecapView& view = Make();
    MedalsRecapView& medals = Medals(view);
    CountingMedalsListener counter;
    medals.Init(5000, testing::StandardRewards(), &counter);
    medals.ShowRewardsOneByOne(0.3f);
    EXPECT_EQ(MedalsShown(view), (std::vector<bool>{true, false, false}));
    // 19 frames make about 0.317 seconds, just past one step of 0.3, so the second medal is out
    // and the third still waits.
    Tick(0.32f);
    EXPECT_EQ(MedalsShown(view), (std::vector<bool>{true, true, false}));
    medals.ShowRewardsImmediately();
    EXPECT_EQ(MedalsShown(view), (std::vector<bool>{true, true, true}));
    // Leaves time for a step that was still scheduled. If the paced reveal went on after the
    // immediate one, the counter would go past 3.
    Tick(1.0f);
    EXPECT_EQ(counter.shown, 3) << "each medal is shown once";
}

// Each grade must map to its own sprite name. A new grade needs a row here as well as a sprite in
// the templates.
TEST_F(RecapTest, GradeSprites) {
    ScoreRecapView& view = Make();
    auto* rhythm = view.RhythmicPerformanceRecapViewGameObject->GetComponent<RhythmicPerformanceRecapView>();
    const std::pair<PerformanceGrade, const char*> table[] = {
        {PerformanceGrade::MISS, RecapTemplates::MISS_SPRITE},
        {PerformanceGrade::BAD, RecapTemplates::BAD_SPRITE},
        {PerformanceGrade::GOOD, RecapTemplates::GOOD_SPRITE},
        {PerformanceGrade::GREAT, RecapTemplates::GREAT_SPRITE},
        {PerformanceGrade::PERFECT, RecapTemplates::PERFECT_SPRITE}};
    for (auto [grade, sprite] : table)
        EXPECT_EQ(rhythm->GetPerformanceTextImage(grade), sprite) << EnumName(grade);
}

} // namespace
} // namespace game
