// The marker that rides on the end of a horizontally scaled gauge bar.

#include "level/controls/IndicatorGaugeView.h"

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/level/controls/ControlsTestFixture.h"

namespace game::testing {
namespace {

// Steps a bar's x scale through three values and checks after each tick that the marker has moved
// along x by the bar's scaled width, counted from where it started, while its y and z stay put.
// The marker is the bar's sibling under the canvas, so the bar's scale reaches it only through the
// view.
TEST_F(ControlsTest, IndicatorFollowsTheEndOfTheScaledBar) {
    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::RectTransform>();
    canvasObject->AddComponent<engine::Canvas>();
    engine::GameObject* barObject = engine::GameObject::Create("Bar", &canvasObject->transform());
    auto* bar = barObject->AddComponent<engine::RectTransform>();
    bar->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    bar->SetSizeDelta({400.0f, 40.0f});
    engine::GameObject* markerObject = engine::GameObject::Create("Marker", &canvasObject->transform());
    markerObject->transform().SetLocalPosition({-200.0f, 30.0f, 0.0f});
    auto* marker = markerObject->AddComponent<IndicatorGaugeView>();
    marker->TargetGameObject = barObject;

    const float scales[] = {0.0f, 0.25f, 1.0f};
    for (float scale : scales) {
        barObject->transform().SetLocalScale({scale, 1.0f, 1.0f});
        Tick();
        const engine::Vec3 p = markerObject->transform().localPosition();
        // With a width of 400 and a start at -200, scale 0 expects -200, 0.25 expects -100 and 1
        // expects 200.
        EXPECT_NEAR(p.x, -200.0f + 400.0f * scale, 1e-3f) << "scale " << scale;
        EXPECT_NEAR(p.y, 30.0f, 1e-3f);
        EXPECT_EQ(p.z, 0.0f);
    }
}

} // namespace
} // namespace game::testing
