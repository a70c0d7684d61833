#pragma once
// The zapper's bounce sensor: a trigger capsule that reports the screen bounds it meets. Its first
// contact after enabling always counts (the zapper appears against a bound, outside the screen);
// later ones only while it is on the screen.
//
// Expects: a CapsuleCollider2D trigger on its object.

#include "engine/core/Component.h"

#include <span>

namespace engine {
class GameObject;
}

namespace game {

class IZapperReboundManagerListener;

class ZapperReboundManager : public engine::Component {
public:
    static constexpr const char* SCREEN_BOUNDS_TAG = "ScreenBounds";

    IZapperReboundManagerListener* Listener = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider2D& collision) override;

    bool IsFirstMove() const { return isFirstMove; }
    /// The screen bounds its trigger lies in now, at most `found.size()` of them; their count.
    int TouchedBounds(std::span<engine::GameObject*> found) const;

private:
    bool isFirstMove = true;
};

} // namespace game
