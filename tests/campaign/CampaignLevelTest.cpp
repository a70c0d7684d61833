// Every level of the campaign, played whole. The enemy bot warms up, keeps the beat and deals with
// whichever enemy the scene shows: it wins each stage, with at least the lowest medal, and the win is
// saved. A player on the beat who leaves every enemy alone sees every stage end with no warning or
// error in the log, and no zapper parked off the screen. ctest plays the bot at Easy, one entry per
// level, and a few stages left alone; the Medium and Hard stages run by hand (see CMakeLists.txt).

#include "enemies/records/common/EnemiesConfiguration.h"
#include "frame/core/EnumNames.h"
#include "frame/records/Difficulty.h"
#include "tests/scenarios/EnemyBot.h"
#include "tests/support/LogCapture.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace game::scenarios {
namespace {

using State = AbstractPlayableManager::State;

/// Every kind the bot knows.
constexpr bots::Tactics ALL_KINDS{.tapThieves = true,
                                  .swipeSniffers = true,
                                  .empDummies = true,
                                  .fightDesolderers = true,
                                  .swipeHorlobombs = true,
                                  .swipeZappers = true};

/// A stage of the campaign: the regular loop holds Easy and Medium, the hard loop Hard.
struct Stage {
    int level;
    Difficulty difficulty;

    int Loop() const { return difficulty == Difficulty::Hard ? 1 : 0; }
    std::string LevelName() const { return (level < 10 ? "Level_0" : "Level_") + std::to_string(level); }
    std::string Argument() const {
        return std::to_string(Loop()) + ":" + std::to_string(level) + ":" + std::string(EnumName(difficulty));
    }
};

std::string StageName(const ::testing::TestParamInfo<Stage>& info) {
    return info.param.LevelName();
}

std::string StageAndDifficultyName(const ::testing::TestParamInfo<Stage>& info) {
    return info.param.LevelName() + "_" + std::string(EnumName(info.param.difficulty));
}

std::vector<Stage> StagesAt(Difficulty difficulty) {
    std::vector<Stage> stages;
    for (int level = 1; level <= 24; ++level)
        stages.push_back({level, difficulty});
    return stages;
}

/// The kinds the stage orders.
std::set<EnemyType> OrderedKinds(const Stage& stage) {
    std::set<EnemyType> kinds;
    game::testing::TestEngine scratch;
    PlayableConfig config = PlayableConfigLoader::Instance().GetPlayableConfig<LevelDescription>(
        stage.LevelName(), stage.difficulty);
    auto enemies = EnemiesConfiguration::FromGamePlay(*config.GamePlayConfig, stage.LevelName());
    if (enemies)
        for (const auto& order : enemies->TimelineItems)
            kinds.insert(order.Type);
    return kinds;
}

class CampaignLevelTest : public ::testing::TestWithParam<Stage> {};

TEST_P(CampaignLevelTest, TheBotWins) {
    const Stage stage = GetParam();
    const LevelTiming timing = TimingOf(stage.LevelName(), stage.difficulty);
    ASSERT_GT(timing.floors, 0);
    TempFolder folder("campaign-" + stage.LevelName());
    bots::EnemyLog log;
    bots::RecordingSession session;
    // The dummies' tutorial done offers the workers' EMP, as it is by the time dummies come.
    const LevelRun run =
        bots::PlayWithBot(stage.Argument(), timing, ALL_KINDS, folder, log, session, stage.level >= 6);
    ASSERT_TRUE(run.reachedRecap) << run.failure;
    EXPECT_EQ(run.state, State::DONE_WON);
    EXPECT_EQ(run.floorsBuilt, timing.floors);
    const std::set<EnemyType> kinds = OrderedKinds(stage);
    if (stage.difficulty == Difficulty::Easy) {
        EXPECT_EQ(kinds.count(EnemyType::Thief) != 0, stage.level >= 2) << "thieves come from level 2 on";
    }
    if (kinds.count(EnemyType::Thief)) {
        EXPECT_GT(log.tapsOnThieves, 0);
    }
    if (kinds.count(EnemyType::Horlobomb) || kinds.count(EnemyType::Zapper)) {
        EXPECT_GT(log.swipesOnHorlobombs + log.swipesOnZappers, 0);
    }
    EXPECT_GE(run.score,
              LowestMedalOf(stage.LevelName(), stage.difficulty, engine::Application::DEFAULT_IDENTIFIER));
}

INSTANTIATE_TEST_SUITE_P(Easy, CampaignLevelTest, ::testing::ValuesIn(StagesAt(Difficulty::Easy)), StageName);
INSTANTIATE_TEST_SUITE_P(Medium, CampaignLevelTest, ::testing::ValuesIn(StagesAt(Difficulty::Medium)),
                         StageName);
INSTANTIATE_TEST_SUITE_P(Hard, CampaignLevelTest, ::testing::ValuesIn(StagesAt(Difficulty::Hard)), StageName);

/// Longest stretch, in seconds of the music, that a zapper's centre spends off the screen once it has
/// been on it. A bounce takes it a little past the edge for a moment.
constexpr double MOST_SECONDS_OFF_SCREEN = 0.5;

/// Watches every zapper life: from the first frame its centre is on the screen, how long at most it
/// then stays off it.
struct ZapperWatch {
    struct Life {
        bool arrived = false;
        double offSince = -1.0;
    };
    std::map<const Zapper*, Life> lives;
    int seen = 0;
    double longestOff = 0.0;

    void Look(EnemiesAttacksManager* hub, double now) {
        ZapperManager* zappers = hub != nullptr ? hub->GetZapperManager() : nullptr;
        if (zappers == nullptr || now < 0.0)
            return;
        std::map<const Zapper*, Life> listed;
        for (AbstractEnemy* enemy : zappers->Enemies()) {
            auto* zapper = dynamic_cast<Zapper*>(enemy);
            if (zapper == nullptr || !zapper->isActiveAndEnabled() || !zapper->IsAlive())
                continue;
            auto known = lives.find(zapper);
            Life life = known != lives.end() ? known->second : Life{};
            const bool on = bots::OnScreen(zapper->transform().position());
            if (on && !life.arrived) {
                life.arrived = true;
                ++seen;
            }
            if (life.arrived) {
                if (on)
                    life.offSince = -1.0;
                else if (life.offSince < 0.0)
                    life.offSince = now;
                if (life.offSince >= 0.0)
                    longestOff = std::max(longestOff, now - life.offSince);
            }
            listed[zapper] = life;
        }
        // A pooled object serves many zappers: a life ends when it is no longer listed alive.
        lives = std::move(listed);
    }
};

/// The debug log's warnings that the game gives on purpose in a normal run: a fresh data folder's
/// first launch notes its missing save files, and a saboteur ordered while one that was left alone
/// is still on the site is not sent (the site holds one at a time).
bool IsNoteOfTheDesign(const game::testing::LogLine& line) {
    struct Note {
        const char* tag;
        const char* part;
    };
    static constexpr Note NOTES[] = {{"PersistenceManager", "does not exist"},
                                     {"SaboteurManager", "A saboteur is already on the site"}};
    for (const Note& note : NOTES)
        if (line.tag == note.tag && line.message.find(note.part) != std::string::npos)
            return true;
    return false;
}

class CampaignLeftAloneTest : public ::testing::TestWithParam<Stage> {};

TEST_P(CampaignLeftAloneTest, EndsWithNoWarningAndNoZapperOffTheScreen) {
    const Stage stage = GetParam();
    const LevelTiming timing = TimingOf(stage.LevelName(), stage.difficulty);
    TempFolder folder("left-alone-" + stage.LevelName());
    bots::EnemyLog log;
    bots::RecordingSession session;
    ZapperWatch zappers;
    game::testing::LogCapture captured;
    // With the debug switch on the game's own warnings and errors reach the log too. Seed 0 draws the
    // first joke of a Mk2 horlobomb of Level_14 at Hard as its countdown starts.
    const LevelRun run = bots::PlayWithBot(
        stage.Argument(), timing, bots::Tactics{}, folder, log, session, stage.level >= 6,
        [&zappers](LevelManager& manager) {
            zappers.Look(bots::HubOf(manager), manager.GetAudioElapsedTime());
        },
        {"--debug"}, 0);
    ASSERT_TRUE(run.reachedRecap) << run.failure;
    std::string problems;
    for (const auto& line : captured)
        if ((line.level == engine::LogLevel::Warning || line.level == engine::LogLevel::Error) &&
            !IsNoteOfTheDesign(line))
            problems += line.Text() + "\n";
    EXPECT_TRUE(problems.empty()) << problems;
    EXPECT_LE(zappers.longestOff, MOST_SECONDS_OFF_SCREEN) << zappers.seen << " zappers seen";
    if (OrderedKinds(stage).count(EnemyType::Zapper)) {
        EXPECT_GT(zappers.seen, 0);
    }
}

/// ctest's few: the zappers that ran into a corner, and the Mk2 horlobomb whose first joke came as
/// its countdown started.
INSTANTIATE_TEST_SUITE_P(Some, CampaignLeftAloneTest,
                         ::testing::Values(Stage{20, Difficulty::Easy}, Stage{14, Difficulty::Hard}),
                         StageAndDifficultyName);

std::vector<Stage> EveryStage() {
    std::vector<Stage> stages;
    for (Difficulty difficulty : {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard})
        for (const Stage& stage : StagesAt(difficulty))
            stages.push_back(stage);
    return stages;
}

INSTANTIATE_TEST_SUITE_P(Every, CampaignLeftAloneTest, ::testing::ValuesIn(EveryStage()),
                         StageAndDifficultyName);

} // namespace
} // namespace game::scenarios
