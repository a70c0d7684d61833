#pragma once
// A level's description with its gameplays for several difficulties (the map's level panel).

#include "frame/records/Difficulty.h"
#include "frame/records/GamePlayConfig.h"
#include "frame/records/PlayableDescription.h"

#include <map>
#include <memory>

namespace game {

class MultiPlayableConfig {
public:
    /// None when no difficulty was asked for.
    std::shared_ptr<game::PlayableDescription> PlayableDescription;
    std::map<game::Difficulty, std::shared_ptr<game::GamePlayConfig>> PlayableGamePlayConfigs;
};

} // namespace game
