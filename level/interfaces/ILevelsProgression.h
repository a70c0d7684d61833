#pragma once
// The campaign progression's answers the level scenes need: a playable configuration by file name
// and stage, and whether a tutorial was started or completed. The progression model implements it.

#include "frame/records/Difficulty.h"
#include "frame/records/PlayableConfig.h"
#include "frame/saves/GamePlayProgress.h"

#include <string>

namespace game {

class ILevelsProgression {
public:
    virtual ~ILevelsProgression() = default;
    /// May raise LoadException.
    virtual PlayableConfig GetPlayableConfig(const std::string& configFilename, Difficulty difficulty) = 0;
    virtual bool HasStartedOrCompletedTutorial(GamePlayProgress progress) = 0;
};

} // namespace game
