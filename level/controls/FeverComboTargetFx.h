#pragma once
// The fever combo target shown by scene content: plays "FX_fever_combo_target" and hides at its end.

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
