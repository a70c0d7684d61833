#pragma once
// A small flying label for stolen or restored points; it destroys its object when it arrives.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"

#include <memory>

namespace engine {
class Text;
class Tween;
} // namespace engine

namespace game {

class StolenPointsIndicator : public engine::Component {
public:
    /// World units per second.
    static constexpr float MOVE_SPEED = 3.0f;

    /// Set in the template: the text object.
    engine::Handle<engine::GameObject> PointsTextGameObject;

    void OnCreate() override;
    void OnDestroy() override;

    void Init(int points);
    void InitForSteal(int points);
    void InitForRestore(int points);
    void Move(engine::Vec2 target);

private:
    engine::Handle<engine::Text> pointsText;
    std::shared_ptr<engine::Tween> moveTweener;
};

} // namespace game
