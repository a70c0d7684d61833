/*
 * Converts the stored viewport coordinates to a world position anew on each call.
 */
#include "enemies/records/spawns/EnemySpawnSettings.h"

#include "frame/cameras/ViewportUtils.h"

namespace game {

engine::Vec2 EnemySpawnSettings::GetSpawnPosition() const {
    return ViewportUtils::GetViewportToWorldPoint(coordinates);
}

} // namespace game
