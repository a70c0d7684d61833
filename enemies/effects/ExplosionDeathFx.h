#pragma once
// The blast of an exploding enemy (horlobomb, saboteur): a flare that swells and fades. Its first
// trigger, at the flare's widest, ends the blast's reach; at its end it hides itself so that a
// pooled enemy can show it again.

#include "engine/anim/AnimatorDefinition.h"
// AbstractFx.h reads its image handle inline, so the image must be a complete type here.
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "frame/fx/AbstractFx.h"

#include <memory>
#include <string>

namespace game {

class ExplosionDeathFx : public AbstractFx {
public:
    static constexpr const char* FX_STATE = "FX_death_horlobomb";
    static constexpr const char* IDLE = "Idle";
    /// Seconds of the blast and of its widest moment.
    static constexpr float DURATION = 0.6f;
    static constexpr float FIRST_TRIGGER_TIME = 0.25f;

    void OnHitFxEnded() override { Hide(); }
    std::string GetFx() const override { return FX_STATE; }

    /// "Idle" and the blast, raising the first trigger on the way and "OnHitFxEnded" at the end.
    static std::shared_ptr<const engine::AnimatorDefinition> Animations();
};

} // namespace game
