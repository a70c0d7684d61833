#pragma once
// The two files that configure a playable: its description and its gameplay for one difficulty.

#include "frame/records/GamePlayConfig.h"
#include "frame/records/PlayableDescription.h"

#include <memory>

namespace game {

class PlayableConfig {
public:
    /// A LevelDescription or a NarrativeTutorialDescription.
    std::shared_ptr<game::PlayableDescription> PlayableDescription;
    std::shared_ptr<game::GamePlayConfig> GamePlayConfig;
};

} // namespace game
