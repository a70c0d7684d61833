#pragma once
// The fever lightnings of the machine frame: plays "FX_fever_combo" and hides at its end.

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "frame/fx/AbstractFx.h"

namespace game {

class FeverComboFx : public AbstractFx {
public:
    static constexpr const char* STATE = "FX_fever_combo";
    void OnHitFxEnded() override { Hide(); }
    std::string GetFx() const override { return STATE; }
};

} // namespace game
