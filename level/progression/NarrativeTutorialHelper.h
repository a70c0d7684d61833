#pragma once
// Which levels have a narrative tutorial and which tutorial progress each level needs.

#include "frame/records/Difficulty.h"
#include "frame/saves/GamePlayProgress.h"
#include "frame/scenes/NarrativeTutorialData.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

class NarrativeTutorialHelper {
public:
    static constexpr const char* TAG = "NarrativeTutorialHelper";

    static NarrativeTutorialHelper& Instance();

    /// The tutorial levels in order: 1, 2, 3, 5, 6, 9, 14, 20.
    const std::vector<int>& LevelNumbers() const { return levelNumbers; }

    /// The progress the level's tutorial validates; GAMEPLAY for a level without one.
    GamePlayProgress GetGamePlayProgress(int levelNumber) const;
    /// The level of the tutorial validating the progress; 1 for any other progress.
    int GetLevelForGamePlayProgress(GamePlayProgress progress) const;
    /// The progress of the highest tutorial level not above the level; NONE below level 1.
    GamePlayProgress GetLastNarrativeTutorialCompletionNeeded(int levelNumber) const;
    /// The level is a tutorial level; in the research edition a level from 2 up at Training has none.
    bool HasNarrativeTutorial(int levelNumber, Difficulty difficulty) const;
    /// The configuration file of the record's type; none for NONE.
    std::optional<std::string> GetLevelName(const NarrativeTutorialData& data) const;

private:
    std::vector<int> levelNumbers{1, 2, 3, 5, 6, 9, 14, 20};
};

} // namespace game
