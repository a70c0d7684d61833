#pragma once
// One medal of the recap: its image (hidden until reached), its threshold label ("2k") and the
// confetti that bursts when it is revealed.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "frame/records/LevelReward.h"

namespace game {

class MedalRecapView : public engine::Component {
public:
    /// Set in the template: the medal image, its threshold text, its ConfettisFx.
    engine::Handle<engine::GameObject> MedalGameObject;
    engine::Handle<engine::GameObject> ScoreGameObject;
    engine::Handle<engine::GameObject> ConfettisFxGameObject;

    /// The label shows the value in whole thousands followed by "k".
    void Init(const LevelReward& reward);
    /// Plays the confetti and enables the medal image.
    void ShowMedal();
    /// The medal image is enabled.
    bool IsShown() const;

    const LevelReward& Reward() const { return reward; }

private:
    LevelReward reward;
};

} // namespace game
