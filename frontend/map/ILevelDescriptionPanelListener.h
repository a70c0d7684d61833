#pragma once
// What the level description panel tells the level selector.

#include "frame/records/Difficulty.h"
#include "frame/records/PlayableConfig.h"

namespace game {

class ILevelDescriptionPanelListener {
public:
    virtual ~ILevelDescriptionPanelListener() = default;
    virtual void OnPlayLevelClicked(PlayableConfig playableConfig, Difficulty difficulty) = 0;
};

} // namespace game
