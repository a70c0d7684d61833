#pragma once
// The puff of dust after an enemy's death; it hides at its end and its enemy then disappears.

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "frame/fx/AbstractFx.h"

namespace game {

class EnemyDustFx : public AbstractFx {
public:
    static constexpr const char* FX_STATE = "FX_enemy_dust";
    void OnHitFxEnded() override { Hide(); }
    std::string GetFx() const override { return FX_STATE; }
};

} // namespace game
