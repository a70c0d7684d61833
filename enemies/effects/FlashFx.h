#pragma once
// A one-shot flash on a sprite ("FX_flash") or an interface image ("FX_flash_UI"), used by the
// shields, the sniffer's arrow, the thief, the EMP generator, the tower's floors and the medals.
// At its end it destroys its object, or only hides itself when KillWhenFinished is false. The
// animation raises "OnFxFirstTriggerReached" at its brightest, which the floors use.

#include "engine/anim/AnimatorDefinition.h"
// AbstractFx.h reads its image handle inline, so the image must be a complete type here.
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "frame/fx/AbstractFx.h"

#include <memory>

namespace game {

class FlashFx : public AbstractFx {
public:
    static constexpr const char* FX = "FX_flash";
    static constexpr const char* FX_UI = "FX_flash_UI";
    static constexpr const char* IDLE = "Idle";
    /// Seconds of the flash and of its brightest moment.
    static constexpr float DURATION = 0.4f;
    static constexpr float FIRST_TRIGGER_TIME = 0.15f;

    bool KillWhenFinished = true;

    void OnHitFxEnded() override;
    /// "FX_flash" with a sprite renderer, "FX_flash_UI" otherwise.
    std::string GetFx() const override;

    /// "Idle" (default), "FX_flash" and "FX_flash_UI": the sprite or image swells and fades out,
    /// raising the first trigger on the way and "OnHitFxEnded" at the end.
    static std::shared_ptr<const engine::AnimatorDefinition> Animations();
};

} // namespace game
