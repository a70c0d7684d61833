#pragma once
// The glow on the combo display when the fever lightnings strike it: plays "FX_fever_combo_target"
// and hides at its end. The lightnings' animation shows it (scene content, not code).

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "frame/fx/AbstractFx.h"

namespace game {

class FeverComboTargetFx : public AbstractFx {
public:
    static constexpr const char* STATE = "FX_fever_combo_target";
    void OnHitFxEnded() override { Hide(); }
    std::string GetFx() const override { return STATE; }
};

} // namespace game
