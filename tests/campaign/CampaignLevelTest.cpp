// Every level of the regular campaign at Easy, played whole by a bot that warms up, keeps the beat
// and spends a beat's gesture on whichever enemy the scene shows at that moment: it wins each one,
// with at least the lowest medal, and the win is saved. Each level is its own ctest entry.

#include "enemies/base/AbstractEnemy.h"
#include "enemies/horlobomb/Horlobomb.h"
#include "enemies/horlobomb/HorlobombManager.h"
#include "enemies/hub/EnemiesAttacksManager.h"
#include "enemies/records/EnemiesConfiguration.h"
#include "enemies/thief/AbstractThief.h"
#include "enemies/thief/ThiefManager.h"
#include "enemies/zapper/Zapper.h"
#include "enemies/zapper/ZapperManager.h"
#include "tests/scenarios/LevelScenarioSupport.h"

#include <string>
#include <vector>

namespace game::scenarios {
namespace {

using State = AbstractPlayableManager::State;
using engine::ScriptedInputSource;

/// Seconds before a beat at which the bot looks at the scene and aims the beat's gesture.
constexpr double LOOK_AHEAD = 0.03;
/// Half a swipe's length in pixels, and its duration.
constexpr float SWIPE_HALF = 160.0f;
constexpr double SWIPE_SECONDS = 0.08;
/// A horlobomb this close to the point it flies to is swiped away before anything else.
constexpr float BOMB_DANGER = 3.5f;

/// The live, on-screen enemies of one kind's manager. Kinds join the bot as they are built.
template <class Kind, class Manager> std::vector<Kind*> Reachable(Manager* kindManager) {
    std::vector<Kind*> found;
    if (kindManager == nullptr)
        return found;
    for (AbstractEnemy* enemy : kindManager->Enemies())
        if (auto* kind = dynamic_cast<Kind*>(enemy);
            kind != nullptr && kind->isActiveAndEnabled() && kind->IsAlive() &&
            !ViewportUtils::IsWorldPointOutOfScreen(kind->transform().position()))
            found.push_back(kind);
    return found;
}

/// What the bot did to the enemies.
struct Gestures {
    int taps = 0;
    int swipes = 0;
};

/// Keeps the beat; a beat's gesture goes to the enemy that needs it most: a horlobomb near the site
/// is swiped away from the tower, a zapper is swiped, a thief is tapped.
Director EnemyBot(const LevelTiming& timing, Gestures& gestures) {
    auto beat = std::make_shared<int>(1);
    return [&timing, &gestures, beat](LevelManager& manager) {
        const State state = manager.GetCurrentState();
        if (state != State::PLAYING && state != State::WAITING_FOR_LAST_EVALUATION)
            return;
        ScriptedInputSource* script = RunningInputScript();
        engine::GameObject* site = manager.ConstructionSiteGameObject.Get();
        auto* hub = site != nullptr ? site->GetComponent<EnemiesAttacksManager>() : nullptr;
        const double music = manager.GetAudioElapsedTime();
        if (script == nullptr || hub == nullptr || music < 0.0)
            return;
        auto swipeAcross = [&](const auto& when, engine::Vec3 world, float direction) {
            const engine::Vec3 p = ViewportUtils::GetWorldToScreenPoint(world);
            script->Swipe(when, ScriptedInputSource::Point::Pixels(p.x - direction * SWIPE_HALF, p.y),
                          ScriptedInputSource::Point::Pixels(p.x + direction * SWIPE_HALF, p.y),
                          ScriptedInputSource::Hold::Seconds(SWIPE_SECONDS));
            ++gestures.swipes;
        };
        for (; *beat < timing.beats && music >= *beat * timing.beat - LOOK_AHEAD; ++*beat) {
            const auto when = ScriptedInputSource::When::AtClock("music", *beat * timing.beat - EARLY);
            Horlobomb* bomb = nullptr;
            for (Horlobomb* candidate : Reachable<Horlobomb>(hub->GetHorlobombManager()))
                if (!candidate->IsStunned() &&
                    engine::Vec2::Distance(candidate->transform().position().xy(),
                                           candidate->TargetPosition()) < BOMB_DANGER)
                    bomb = candidate;
            if (bomb != nullptr) {
                const engine::Vec3 at = bomb->transform().position();
                swipeAcross(when, at, at.x >= 0.0f ? 1.0f : -1.0f);
                continue;
            }
            if (const auto zappers = Reachable<Zapper>(hub->GetZapperManager()); !zappers.empty()) {
                swipeAcross(when, zappers.front()->transform().position(), 1.0f);
                continue;
            }
            const auto thieves = Reachable<AbstractThief>(hub->GetThiefManager());
            if (!thieves.empty() && thieves.front()->GetCollider() != nullptr) {
                const engine::Vec2 at = ScreenCentreOf(*thieves.front()->GetCollider());
                script->Tap(when, ScriptedInputSource::Point::Pixels(at.x, at.y));
                ++gestures.taps;
                continue;
            }
            script->Tap(when, ScriptedInputSource::Point::Fraction(0.5f, 0.5f));
        }
    };
}

/// The level's Easy stage orders horlobombs or zappers.
bool OrdersSwipedKinds(const std::string& levelName) {
    game::testing::TestEngine scratch;
    PlayableConfig config =
        PlayableConfigLoader::Instance().GetPlayableConfig<LevelDescription>(levelName, Difficulty::Easy);
    auto enemies = EnemiesConfiguration::FromGamePlay(*config.GamePlayConfig, levelName);
    if (!enemies)
        return false;
    for (const auto& order : enemies->TimelineItems)
        if (order.Type == EnemyType::Horlobomb || order.Type == EnemyType::Zapper)
            return true;
    return false;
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
    Gestures gestures;
    const LevelRun run = PlayLevel("0:" + std::to_string(GetParam()) + ":Easy", warmUp, folder.path, 7, {},
                                   EnemyBot(timing, gestures));
    ASSERT_TRUE(run.reachedRecap) << run.failure;
    EXPECT_EQ(run.state, State::DONE_WON);
    EXPECT_EQ(run.floorsBuilt, timing.floors);
    if (GetParam() >= 2) {
        EXPECT_GT(gestures.taps, 0) << "from level 2 on every Easy stage sends thieves";
    }

    const SavedStage saved = ReadSavedStage(folder.path, 0, GetParam(), Difficulty::Easy);
    ASSERT_TRUE(saved.hasStatus) << saved.gameStatusJson;
    EXPECT_EQ(saved.status.LevelDifficultyState, LevelDifficultyState::Completed);
    EXPECT_EQ(saved.status.BestScore, run.score);
    if (OrdersSwipedKinds(Name())) {
        EXPECT_GT(gestures.swipes, 0) << "horlobombs and zappers are swiped";
    }
    EXPECT_GE(run.score, LowestMedalOf(Name(), Difficulty::Easy, engine::Application::DEFAULT_IDENTIFIER));
}

INSTANTIATE_TEST_SUITE_P(Easy, CampaignLevelTest, ::testing::Range(1, 25),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return (info.param < 10 ? "Level_0" : "Level_") + std::to_string(info.param);
                         });

} // namespace
} // namespace game::scenarios
