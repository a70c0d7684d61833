#pragma once
// A marker that rides on the end of a horizontally scaled gauge bar: every frame its local x is the
// bar's rectangle width times the bar's x scale, plus its own x at start.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

namespace game {

class IndicatorGaugeView : public engine::Component {
public:
    /// Set in the scene: the bar, with a RectTransform.
    engine::Handle<engine::GameObject> TargetGameObject;

    void OnStart() override;
    void OnUpdate() override;

private:
    float initialPositon = 0.0f;
    /// The bar's rectangle, found once.
    engine::Handle<engine::RectTransform> bar_;
};

} // namespace game
