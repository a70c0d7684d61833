#pragma once
// A small campaign for the progression tests: 13 levels played in a regular loop (Training, Easy,
// Medium) and a hard loop (Hard), every stage rewarding BRONZE 1000, SILVER 2000, GOLD 3000 and
// MAXSCORE 4000. Levels 2 and 3 need 1 and 2 medals in the regular loop; the hard loop's level 1
// needs 4.
// Saves go to the fixture's temporary data folder through the real persistence service.

#include "frame/records/GameContentSummary.h"
#include "frame/records/GamePlayConfig.h"
#include "frame/records/LevelDescription.h"
#include "frame/records/PlayableConfigLoader.h"
#include "frame/saves/PersistenceManager.h"
#include "frame/scenes/LevelData.h"
#include "level/progression/LevelsProgressionManager.h"
#include "tests/frame/FrameTestFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace game::testing {

inline std::vector<LevelReward> StandardRewards() {
    std::vector<LevelReward> rewards(4);
    rewards[0] = {LevelRewardType::BRONZE, 1000};
    rewards[1] = {LevelRewardType::SILVER, 2000};
    rewards[2] = {LevelRewardType::GOLD, 3000};
    rewards[3] = {LevelRewardType::MAXSCORE, 4000};
    return rewards;
}

inline std::string LevelFile(int number) {
    std::string digits = std::to_string(number);
    return "Level_" + (digits.size() < 2 ? "0" + digits : digits);
}

/// Serves the campaign from memory instead of content files.
class FakeLoader : public PlayableConfigLoader {
public:
    GameContentSummary Summary;
    int ConfigLoads = 0;

    GameContentSummary GetGameContentSummary() override { return Summary; }

    PlayableConfig GetPlayableConfigInFolder(const std::string&, const std::string& configFilename,
                                             Difficulty) override {
        ++ConfigLoads;
        auto description = std::make_shared<LevelDescription>();
        description->Name = configFilename;
        description->CodeName = configFilename;
        description->LevelNumber = std::stoi(configFilename.substr(6));
        auto gamePlay = std::make_shared<GamePlayConfig>();
        gamePlay->LevelRewards = StandardRewards();
        PlayableConfig config;
        config.PlayableDescription = description;
        config.GamePlayConfig = gamePlay;
        return config;
    }
};

inline GameContentSummary Campaign(std::vector<std::vector<Difficulty>> loops, int levels) {
    GameContentSummary summary;
    for (auto& stages : loops) {
        GameLoop loop;
        loop.DifficultyStages = stages;
        summary.GameLoops.push_back(loop);
    }
    for (int number = 1; number <= levels; ++number) {
        LevelConfiguration level;
        level.Name = LevelFile(number);
        level.ConfigurationFile = level.Name;
        if (number == 1)
            level.MedalsNeededToUnlockByGameLoop = {0, 4};
        else if (number == 2)
            level.MedalsNeededToUnlockByGameLoop = {1};
        else if (number == 3)
            level.MedalsNeededToUnlockByGameLoop = {2};
        summary.Levels.push_back(level);
    }
    return summary;
}

inline LevelData Stage(int levelNumber, Difficulty difficulty, int gameLoopIndex = 0) {
    LevelData data;
    data.GameLoopIndex = gameLoopIndex;
    data.LevelNumber = levelNumber;
    data.LevelName = LevelFile(levelNumber);
    data.Difficulty = difficulty;
    return data;
}

class ProgressionTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        MakeLoader();
    }

    void MakeLoader() {
        loader = std::make_unique<FakeLoader>();
        loader->Summary =
            Campaign({{Difficulty::Training, Difficulty::Easy, Difficulty::Medium}, {Difficulty::Hard}}, 13);
    }

    /// The run's progression model, initialised over the temporary data folder.
    LevelsProgressionManager& Start() {
        LevelsProgressionManager& manager = LevelsProgressionManager::Instance();
        manager.Init(*loader, PersistenceManager::Instance());
        return manager;
    }

    /// A new run over the same files: fresh services, the loader made again for the new engine.
    LevelsProgressionManager& StartAgain() {
        auto summary = loader->Summary;
        loader.reset();
        Restart();
        MakeLoader();
        loader->Summary = summary;
        return Start();
    }

    static LevelDifficultyState StateOf(LevelsProgressionManager& manager, int gameLoop, int level,
                                        Difficulty difficulty) {
        GameStatus* status = manager.GetGameStatus();
        if (status == nullptr || gameLoop >= static_cast<int>(status->GameLoopStatusList.size()))
            return LevelDifficultyState::Locked;
        const auto& levels = status->GameLoopStatusList[static_cast<size_t>(gameLoop)].LevelsStatusMap;
        auto it = levels.find(level);
        if (it == levels.end())
            return LevelDifficultyState::Locked;
        auto stage = it->second.LevelDifficultyStatusMap.find(difficulty);
        return stage == it->second.LevelDifficultyStatusMap.end() ? LevelDifficultyState::Locked
                                                                  : stage->second.LevelDifficultyState;
    }

    /// Wins every stage of levels 1 to `last` in the regular loop, with the given medals each time.
    static void WinRegularUpTo(LevelsProgressionManager& manager, int last,
                               const std::vector<LevelRewardType>& medals) {
        for (int level = 1; level <= last; ++level)
            for (Difficulty difficulty : {Difficulty::Training, Difficulty::Easy, Difficulty::Medium})
                manager.SaveLevel(Stage(level, difficulty), true, 1500, medals);
    }

    std::unique_ptr<FakeLoader> loader;
};

} // namespace game::testing
