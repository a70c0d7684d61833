#pragma once
// The burst on the scaffolding when fever mode starts. The gauge manager activates its object;
// it plays "FX_fever_scaffolding" each time it is activated and hides itself when the animation
// ends. Expects an Animator with that state and a SpriteRenderer on its object.

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "frame/fx/AbstractFx.h"

namespace game {

class FeverScaffoldingFx : public AbstractFx {
public:
    static constexpr const char* FX = "FX_fever_scaffolding";

    /// Activating the object is how the owner shows it.
    void OnEnable() override;
    void OnHitFxEnded() override { Hide(); }
    std::string GetFx() const override { return FX; }
};

} // namespace game
