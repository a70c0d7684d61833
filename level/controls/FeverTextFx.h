#pragma once
// The fever banner of the machine frame: plays "FX_fever_text", whose first-trigger cue pops the
// fever text, and hides at its end.

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "frame/fx/AbstractFx.h"

namespace game {

class FeverTextFx : public AbstractFx {
public:
    static constexpr const char* STATE = "FX_fever_text";
    void OnHitFxEnded() override { Hide(); }
    std::string GetFx() const override { return STATE; }
};

} // namespace game
