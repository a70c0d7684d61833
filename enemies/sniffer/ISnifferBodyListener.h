#pragma once
// What a sniffer's moving body tells its sniffer.

#include "engine/core/Vec2.h"

namespace engine {
class Collider2D;
}

namespace game {

class ISnifferBodyListener {
public:
    virtual ~ISnifferBodyListener() = default;
    /// The path is over: the fall begins.
    virtual void OnReadyToFlip() = 0;
    virtual void OnCrashing(engine::Vec2 position) = 0;
    virtual void OnExplosion() = 0;
    /// Trigger contacts of the body during its flight (EMP pulses, the display's parts).
    virtual void OnBodyCollision(engine::Collider2D& collision) = 0;
    virtual void OnBodyCollisionExit(engine::Collider2D& collision) = 0;
};

} // namespace game
