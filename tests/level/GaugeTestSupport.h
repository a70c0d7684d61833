/*
 * Builds a gauge of a chosen type on four equal bars and moves the engine on in frames of 1/60 s.
 * MakeGauge creates and links the objects while construction is held open, then returns a
 * GaugeFixture through which tests read the bars' widths.
 */
#pragma once
// A gauge on sprite bars whose authored full x scale is 2, so a bar's x scale reads as 2 x fraction.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenRunner.h"

#include <memory>

namespace game::testing {

constexpr float GAUGE_FULL_X = 2.0f;

// Plain pointers into the scene; the struct deletes none of the objects.
template <class Gauge> struct GaugeFixture {
    engine::GameObject* root = nullptr;
    engine::GameObject* background = nullptr;
    engine::GameObject* delta = nullptr;
    engine::GameObject* deleted = nullptr;
    engine::GameObject* won = nullptr;
    Gauge* gauge = nullptr;

    float WonX() const { return won->transform().localScale().x; }
    float DeltaX() const { return delta->transform().localScale().x; }
    float DeletedX() const { return deleted->transform().localScale().x; }
};

inline engine::GameObject* MakeBar(const char* name, engine::Transform* parent) {
    engine::GameObject* bar = engine::GameObject::Create(name, parent);
    bar->AddComponent<engine::SpriteRenderer>();
    bar->transform().SetLocalScale({GAUGE_FULL_X, 0.5f, 1.0f});
    return bar;
}

/// Builds the gauge's objects on `host` (or a new object) with the creation hooks run at the end.
template <class Gauge>
GaugeFixture<Gauge> MakeGauge(engine::Engine& engine, engine::GameObject* host = nullptr) {
    GaugeFixture<Gauge> f;
    // Added once per engine, because a test may build several gauges on the same one.
    if (engine.GetSystem<engine::TweenRunner>() == nullptr)
        engine.AddSystem(std::make_unique<engine::TweenRunner>());
    // Keeps the gauge's creation hooks back until EndConstruction. Run directly in AddComponent,
    // they would find the four bar pointers still unset.
    engine.BeginConstruction();
    f.root = host != nullptr ? host : engine::GameObject::Create("Gauge");
    f.background = MakeBar("Background", &f.root->transform());
    f.delta = MakeBar("Delta", &f.root->transform());
    f.deleted = MakeBar("Deleted", &f.root->transform());
    f.won = MakeBar("Won", &f.root->transform());
    f.gauge = f.root->template AddComponent<Gauge>();
    f.gauge->BackgroundGameObject = f.background;
    f.gauge->DeltaPointsGaugeGameObject = f.delta;
    f.gauge->DeletedPointsGaugeGameObject = f.deleted;
    f.gauge->WonPointsGaugeGameObject = f.won;
    engine.EndConstruction();
    return f;
}

inline void TickSeconds(engine::Engine& engine, float seconds) {
    // The added 0.5 rounds to the nearest frame: 0.85 s is 51 frames even if the product comes out
    // slightly below 51.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i)
        engine.Tick(1.0f / 60.0f);
}

} // namespace game::testing
