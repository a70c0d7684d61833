#pragma once
// Told when a zapper's rebound trigger meets a screen bound it should bounce on.

namespace engine {
class GameObject;
}

namespace game {

class IZapperReboundManagerListener {
public:
    virtual ~IZapperReboundManagerListener() = default;
    virtual void OnScreenRebound(engine::GameObject& hitGameObject) = 0;
};

} // namespace game
