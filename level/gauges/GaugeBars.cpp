/*
 * Creates four image bars under one rectangle and stores them in the view's handles, which the
 * view later uses to colour and scale them.
 */
#include "level/gauges/GaugeBars.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "level/gauges/AbstractGaugeView.h"

namespace game {

namespace {

// Zero alpha keeps a bar invisible until the view's SetColors paints it.
constexpr engine::Color HIDDEN{1.0f, 1.0f, 1.0f, 0.0f};

engine::GameObject* MakeBar(const char* name, engine::RectTransform& gaugeRect, const char* sprite,
                            engine::Color color) {
    // Pivot on the left edge: a bar's x scale shrinks it toward the gauge's start.
    engine::RectTransform* bar = engine::RectTransform::CreateObject(name, &gaugeRect.transform(), {0, 0},
                                                                     {1, 1}, {0.0f, 0.5f}, {0, 0}, {0, 0});
    auto* image = bar->gameObject().AddComponent<engine::Image>();
    if (sprite != nullptr)
        image->SetSprite(sprite);
    image->SetColor(color);
    // The bars are only drawn, so they must not catch pointer input meant for what lies beneath.
    image->SetRaycastTarget(false);
    return &bar->gameObject();
}

} // namespace

void GaugeBars::Build(AbstractGaugeView& gauge, engine::RectTransform& gaugeRect, const char* wonSprite) {
    // The Image on this object is what makes the view report that it is in a canvas. Link the bars
    // before Init, since colouring skips missing objects.
    gauge.BackgroundGameObject = MakeBar("Background", gaugeRect, nullptr, HIDDEN);
    gauge.DeletedPointsGaugeGameObject = MakeBar("Deleted", gaugeRect, nullptr, HIDDEN);
    gauge.DeltaPointsGaugeGameObject = MakeBar("Delta", gaugeRect, nullptr, HIDDEN);
    gauge.WonPointsGaugeGameObject = MakeBar("Won", gaugeRect, wonSprite, engine::Color::White());
}

} // namespace game
