// An endless level played whole in the level scene: a fixture level that plays indefinitely, with
// dummies that tickle the workers on every beat, and a player who warms up and then never taps. The
// solidity gauge shows from the start, follows every loss of solidity down to empty, and the empty
// solidity loses the level, which goes to the recap; the ceremony knows the gauge as the one to hide.

#include "LevelScenarioSupport.h"
#include "engine/assets/Resources.h"
#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "level/SolidityManager.h"
#include "level/celebration/LevelCelebrationManager.h"
#include "level/gauges/SolidityGaugeView.h"
#include "level/manager/EndlessPlayableManager.h"
#include "tests/support/LogCapture.h"

namespace game::scenarios {
namespace {

using State = AbstractPlayableManager::State;

constexpr const char* FIXTURE = "Endless_fixture";

/// Puts the fixture level in a content folder searched before the game's, for the object's life:
/// the debug level's description set to play indefinitely (then changed by `edit`), and a Medium
/// gameplay whose dummies come at once from both sides.
class EndlessFixtureContent {
public:
    explicit EndlessFixtureContent(const std::filesystem::path& root,
                                   const std::function<void(nlohmann::json&)>& edit = {})
        : savedRoots(engine::Resources::Roots()) {
        std::optional<std::string> debug =
            engine::Resources::LoadText("Levels/Default/Descriptions/Debug_level");
        if (!debug)
            return;
        nlohmann::json description = nlohmann::json::parse(*debug);
        description["codename"] = FIXTURE;
        description["playIndefinitely"] = true;
        if (edit)
            edit(description);
        const nlohmann::json gameplay = {
            {"medalsNeededToUnlock", 0},
            {"tutorialPages", nlohmann::json::array()},
            {"rewards",
             {{{"type", "BRONZE"}, {"value", 1000}},
              {{"type", "SILVER"}, {"value", 2000}},
              {{"type", "GOLD"}, {"value", 3000}},
              {{"type", "MAXSCORE"}, {"value", 4000}}}},
            {"construction", {{"requiredPointsToBuildAFloor", 220}}},
            {"enemies",
             {{"timeline",
               {{{"timeInSeconds", 0}, {"type", "Dummy"}, {"version", "Mk3"}, {"spawnPoint", "spawn6"}},
                {{"timeInSeconds", 0}, {"type", "Dummy"}, {"version", "Mk3"}, {"spawnPoint", "spawn2"}}}}}}};
        testing::TempDataFolder::WriteFile(
            root / "Levels/Default/Descriptions" / (std::string(FIXTURE) + ".json"), description.dump(2));
        testing::TempDataFolder::WriteFile(
            root / "Levels/Default/Medium/Gameplays" / (std::string(FIXTURE) + ".json"), gameplay.dump(2));
        std::vector<std::filesystem::path> roots{root};
        roots.insert(roots.end(), savedRoots.begin(), savedRoots.end());
        engine::Resources::SetRoots(roots);
        written = true;
    }
    ~EndlessFixtureContent() { engine::Resources::SetRoots(savedRoots); }
    EndlessFixtureContent(const EndlessFixtureContent&) = delete;
    EndlessFixtureContent& operator=(const EndlessFixtureContent&) = delete;

    bool written = false;

private:
    std::vector<std::filesystem::path> savedRoots;
};

struct GaugeLog {
    int playingFrames = 0;
    int gaugeShownFrames = 0; // playing frames with the gauge drawn on screen
    float wonScaleAtStart = -1.0f;
    int lowestSolidity = -1;
    int solidityDrops = 0;
    int mismatches = 0;           // frames whose settled won bar disagreed with the solidity held
    float wonScaleAtLoss = -1.0f; // once the bar has settled after the loss
    bool ceremonyHidesIt = false;
};

float WonScaleOf(const SolidityGaugeView& view) {
    engine::GameObject* won = view.WonPointsGaugeGameObject.Get();
    return won != nullptr ? won->transform().localScale().x : -1.0f;
}

bool DrawnOnScreen(engine::GameObject* object) {
    auto* image = object != nullptr ? object->GetComponent<engine::Image>() : nullptr;
    auto* rect = object != nullptr ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (image == nullptr || rect == nullptr || !image->isActiveAndEnabled())
        return false;
    const engine::Rect r = rect->GetScreenRect();
    return r.xMin() >= 0.0f && r.xMax() <= static_cast<float>(engine::Screen::width()) && r.yMin() >= 0.0f &&
           r.yMax() <= static_cast<float>(engine::Screen::height());
}

TEST(EndlessLevelTest, TheSolidityGaugeShowsAndFollowsTheSolidityDownToTheEndlessLoss) {
    TempFolder folder("endless");
    EndlessFixtureContent content(folder.path / "content");
    ASSERT_TRUE(content.written) << "the debug level's description is missing";
    const LevelTiming timing = TimingOf(FIXTURE, Difficulty::Medium);

    GaugeLog log;
    int lastSolidity = -1;
    auto director = [&](LevelManager& level) {
        auto* manager = dynamic_cast<EndlessPlayableManager*>(&level);
        SolidityManager* solidity = manager != nullptr ? manager->GetSolidityManager() : nullptr;
        if (solidity == nullptr)
            return;
        engine::GameObject* gauge = solidity->SolidityGaugeGameObject.Get();
        auto* view = gauge != nullptr ? gauge->GetComponent<SolidityGaugeView>() : nullptr;
        if (view == nullptr || solidity->GetMaxSolidityPoints() <= 0)
            return;
        if (engine::GameObject* holder = level.LevelCelebrationManagerGameObject.Get())
            if (auto* ceremony = holder->GetComponent<LevelCelebrationManager>())
                log.ceremonyHidesIt = ceremony->SolidityGaugeGameObject.Get() == gauge;
        const int points = solidity->GetCurrentSolidityPoints();
        if (level.GetCurrentState() == State::PLAYING) {
            ++log.playingFrames;
            if (gauge->activeInHierarchy() && DrawnOnScreen(view->WonPointsGaugeGameObject.Get()))
                ++log.gaugeShownFrames;
            if (log.wonScaleAtStart < 0.0f)
                log.wonScaleAtStart = WonScaleOf(*view);
        }
        if (lastSolidity >= 0 && points < lastSolidity)
            ++log.solidityDrops;
        lastSolidity = points;
        log.lowestSolidity = log.lowestSolidity < 0 ? points : std::min(log.lowestSolidity, points);
        // Between losses the bar settles on the solidity held (each fall animates over 1 s).
        const float expected =
            static_cast<float>(points) / static_cast<float>(solidity->GetMaxSolidityPoints());
        if (!view->IsAnimating() && std::abs(WonScaleOf(*view) - expected) > 0.01f)
            ++log.mismatches;
        if (level.GetCurrentState() == State::DONE_LOST && !view->IsAnimating())
            log.wonScaleAtLoss = WonScaleOf(*view);
    };
    LevelRun run =
        PlayLevel(std::string("0:") + FIXTURE + ":Medium", IdlePlayer(timing), folder.path, 7, {}, director);
    ASSERT_TRUE(run.reachedRecap) << run.failure;
    EXPECT_EQ(run.state, State::DONE_LOST);
    EXPECT_FALSE(run.feverAtEnd);

    EXPECT_GT(log.playingFrames, static_cast<int>(FPS * 2.0f));
    EXPECT_EQ(log.gaugeShownFrames, log.playingFrames) << "the gauge was off screen while the level played";
    EXPECT_FLOAT_EQ(log.wonScaleAtStart, 1.0f) << "the gauge starts full";
    EXPECT_EQ(log.lowestSolidity, 0);
    EXPECT_GT(log.solidityDrops, 10) << "every tickle on a beat costs solidity";
    EXPECT_EQ(log.mismatches, 0) << "the won bar strayed from the solidity held";
    EXPECT_FLOAT_EQ(log.wonScaleAtLoss, 0.0f) << "the gauge ends empty";
    EXPECT_TRUE(log.ceremonyHidesIt);
}

// An endless level has no length to wait for: music it cannot read gives way to a looping silence,
// and its steps are scored on it as on music.
TEST(EndlessLevelTest, AnEndlessLevelWithoutALengthWhoseMusicCannotBeReadScoresItsStepsOnSilence) {
    TempFolder folder("endless-silent");
    EndlessFixtureContent content(folder.path / "content", [](nlohmann::json& description) {
        description["audioTrack"]["filename"] = "Music/Nowhere";
        description["audioTrack"]["length"] = 0;
    });
    ASSERT_TRUE(content.written) << "the debug level's description is missing";
    const LevelTiming timing = TimingOf(FIXTURE, Difficulty::Medium);
    int bestScore = 0;
    auto director = [&](LevelManager& level) {
        if (LevelScoreManager* score = level.GetLevelScoreManager())
            bestScore = std::max(bestScore, score->GetLevelScore().Score);
    };
    testing::LogCapture log;
    PlayLevel(std::string("0:") + FIXTURE + ":Medium", OnBeatPlayer(timing), folder.path, 7, {}, director);
    EXPECT_GT(bestScore, 0) << "no step was scored";
    EXPECT_EQ(log.Count("Levels/Music/Nowhere cannot be played"), 1) << log.Text();
}

} // namespace
} // namespace game::scenarios
