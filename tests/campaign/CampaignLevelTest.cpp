// Every level of the regular campaign at Easy, played whole by a bot that warms up, keeps the beat
// and puts a beat's tap on whichever enemy the scene shows at that moment: it wins each one, with at
// least the lowest medal, and the win is saved. Each level is its own ctest entry.

#include "enemies/base/AbstractEnemy.h"
#include "enemies/hub/EnemiesAttacksManager.h"
#include "enemies/thief/ThiefManager.h"
#include "tests/scenarios/LevelScenarioSupport.h"

#include <string>
#include <vector>

namespace game::scenarios {
namespace {

using State = AbstractPlayableManager::State;
using engine::ScriptedInputSource;

/// Seconds before a beat at which the bot looks for an enemy to aim the beat's tap at.
constexpr double LOOK_AHEAD = 0.03;

/// The live, on-screen enemies the hub's managers hold. Kinds join here as they are built.
std::vector<AbstractEnemy*> ReachableEnemies(LevelManager& manager) {
    std::vector<AbstractEnemy*> found;
    engine::GameObject* siteObject = manager.ConstructionSiteGameObject.Get();
    auto* hub = siteObject != nullptr ? siteObject->GetComponent<EnemiesAttacksManager>() : nullptr;
    if (hub == nullptr)
        return found;
    std::vector<AbstractEnemy*> all;
    if (ThiefManager* thieves = hub->GetThiefManager())
        all = thieves->Enemies();
    for (AbstractEnemy* enemy : all)
        if (enemy != nullptr && enemy->isActiveAndEnabled() && enemy->IsAlive() &&
            enemy->GetCollider() != nullptr &&
            !ViewportUtils::IsWorldPointOutOfScreen(enemy->transform().position()))
            found.push_back(enemy);
    return found;
}

Director EnemyBot(const LevelTiming& timing, int& tapsOnEnemies) {
    auto beat = std::make_shared<int>(1);
    return [&timing, &tapsOnEnemies, beat](LevelManager& manager) {
        const State state = manager.GetCurrentState();
        if (state != State::PLAYING && state != State::WAITING_FOR_LAST_EVALUATION)
            return;
        ScriptedInputSource* script = RunningInputScript();
        const double music = manager.GetAudioElapsedTime();
        if (script == nullptr || music < 0.0)
            return;
        for (; *beat < timing.beats && music >= *beat * timing.beat - LOOK_AHEAD; ++*beat) {
            const auto when = ScriptedInputSource::When::AtClock("music", *beat * timing.beat - EARLY);
            const std::vector<AbstractEnemy*> enemies = ReachableEnemies(manager);
            if (enemies.empty()) {
                script->Tap(when, ScriptedInputSource::Point::Fraction(0.5f, 0.5f));
                continue;
            }
            const engine::Vec2 at = ScreenCentreOf(*enemies.front()->GetCollider());
            script->Tap(when, ScriptedInputSource::Point::Pixels(at.x, at.y));
            ++tapsOnEnemies;
        }
    };
}

class CampaignLevelTest : public ::testing::TestWithParam<int> {
protected:
    std::string Name() const { return (GetParam() < 10 ? "Level_0" : "Level_") + std::to_string(GetParam()); }
};

TEST_P(CampaignLevelTest, TheBotWinsAtEasy) {
    const LevelTiming timing = TimingOf(Name(), Difficulty::Easy);
    ASSERT_GT(timing.floors, 0);
    Player warmUp = OnBeatPlayer(timing);
    warmUp.musicTaps.clear();
    TempFolder folder("campaign-" + Name());
    int tapsOnEnemies = 0;
    const LevelRun run = PlayLevel("0:" + std::to_string(GetParam()) + ":Easy", warmUp, folder.path, 7, {},
                                   EnemyBot(timing, tapsOnEnemies));
    ASSERT_TRUE(run.reachedRecap) << run.failure;
    EXPECT_EQ(run.state, State::DONE_WON);
    EXPECT_EQ(run.floorsBuilt, timing.floors);
    if (GetParam() >= 2) {
        EXPECT_GT(tapsOnEnemies, 0) << "from level 2 on every Easy stage sends enemies";
    }

    const SavedStage saved = ReadSavedStage(folder.path, 0, GetParam(), Difficulty::Easy);
    ASSERT_TRUE(saved.hasStatus) << saved.gameStatusJson;
    EXPECT_EQ(saved.status.LevelDifficultyState, LevelDifficultyState::Completed);
    EXPECT_EQ(saved.status.BestScore, run.score);
    EXPECT_GE(run.score, LowestMedalOf(Name(), Difficulty::Easy, engine::Application::DEFAULT_IDENTIFIER));
}

INSTANTIATE_TEST_SUITE_P(Easy, CampaignLevelTest, ::testing::Range(1, 25),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return (info.param < 10 ? "Level_0" : "Level_") + std::to_string(info.param);
                         });

} // namespace
} // namespace game::scenarios
