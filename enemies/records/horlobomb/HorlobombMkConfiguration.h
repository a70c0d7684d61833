#pragma once
// One horlobomb version's block of "EnemiesConfig/Horlobomb".

#include "enemies/records/common/AbstractMkConfiguration.h"

namespace game {

class HorlobombMkConfiguration : public AbstractMkConfiguration {
public:
    /// Arrival speed along the path, world units per second.
    float Speed = 0.0f;
    /// Knock-back speed after a swipe, world units per second.
    float PushedSpeed = 0.0f;
    /// Countdown in seconds (10 when 0 or less).
    float Duration = 0.0f;
    /// Factor on the blast radius (4 when not above 1).
    float ExplosionScaleMultiplier = 0.0f;
    /// Seconds of stun after a knock-back (2 when 0 or less).
    float StunStateDuration = 0.0f;

    void FromJson(const nlohmann::json& json) override;
};

} // namespace game
