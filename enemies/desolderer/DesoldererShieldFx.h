#pragma once
// The layered look of a desolderer's shield: it stays on the desolderer's moving body, upright,
// and goes when the body is gone.

#include "enemies/effects/EnemyShieldFx.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

class DesoldererShieldFx : public EnemyShieldFx {
public:
    /// Declared with the effect; no behaviour uses it.
    enum class State { WORKING_MK2 = 0, WORKING_MK1 = 1, BREAKING = 2 };

    engine::Handle<engine::GameObject> DesoldererCenterGameObject;

    void OnUpdate() override;
};

} // namespace game
