#pragma once
// A coloured background that pulses while an enemy alert is explained: wait, fade in to half
// opacity, hold, fade out, again, until a stop is asked; the stop takes effect at the next wait and
// destroys the alert's object.
//
// Scene set-up: a SpriteRenderer on the same object; the pulse starts when the component is enabled.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class AlertBackgroundView : public engine::Component {
public:
    engine::Color AlertColor = engine::Color::White();
    float FadeInDuration = 1.0f;
    float FadeOutDuration = 1.0f;
    float ColoredDuration = 0.5f;
    float WaitTimeInSeconds = 0.5f;

    void OnCreate() override;
    void OnEnable() override;
    /// The pulsing ends at the start of the next pulse.
    void Stop() { stopAlert = true; }

private:
    engine::Routine Pulse();

    engine::Handle<engine::SpriteRenderer> alertBackgroundSprite;
    bool stopAlert = false;
};

} // namespace game
