#pragma once
// The alert at the screen edge where an enemy is about to come in: a signal with the kind's body
// sprite and an arrow that pulses and points at the enemy while it exists.
//
// Expects: the alert template's component, with its signal and arrow children set.

#include "enemies/records/spawns/EnemySpawnPointConfiguration.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

#include <memory>
#include <string>

namespace engine {
class Tween;
}

namespace game {

class AbstractEnemy;

class EnemyAlertManager : public engine::Component {
public:
    static constexpr const char* SPRITES_FOLDER = "GP_EnemyAlert";
    static constexpr float SIZE_MARGIN_ADDITION = 0.5f;
    static constexpr float SCALING_DURATION = 0.2f;
    static constexpr float SCALING_MAX = 1.2f;
    /// How far from the signal the arrow stands, towards the enemy.
    static constexpr float ARROW_DISTANCE = 2.0f / 3.0f;

    engine::Handle<engine::GameObject> SignalGameObject;
    engine::Handle<engine::GameObject> ArrowGameObject;

    /// Places the alert on the edge of the spawn point's side and takes the kind's two sprites.
    void Init(const EnemySpawnPointConfiguration& spawnPoint, const std::string& spritePath,
              AbstractEnemy* enemy);
    engine::Routine DestroyAlertAfterDelay(int delay);
    void OnUpdate() override;
    void OnDisable() override;
    void InitArrowScaleChange();

private:
    engine::Handle<AbstractEnemy> enemy;
    std::shared_ptr<engine::Tween> arrowScale;
};

} // namespace game
