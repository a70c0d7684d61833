#pragma once
// The layered look of an enemy's shield: one animator state per layer left
// ("Desolderer_shield_fx_mk" + 1 to 3), each drawing that many rings of its own, so the layers left
// stay seen while the shield's sprite fades at a break. Each break drops a layer with the decrease
// sound; the last one hides the effect with the destroyed sound. It shows itself on the frame after
// it is enabled, once its owner has set the layers.

#include "engine/anim/AnimatorDefinition.h"
// AbstractFx.h reads its image handle inline, so the image must be a complete type here.
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "frame/fx/AbstractFx.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

class SoundFxData;

class EnemyShieldFx : public AbstractFx {
public:
    enum class State { WORKING_MK3 = 0, WORKING_MK2 = 1, WORKING_MK1 = 2, BREAKING = 3 };

    static constexpr const char* ANIM_WORKING_SHIELD = "Desolderer_shield_fx_mk";
    static constexpr const char* ANIM_PARAM_IS_BREAKING = "isBreakingMk";
    static constexpr const char* DECREASE_SOUND = "FX/Scripted/DesoldererShieldDecrease";
    static constexpr const char* DESTROYED_SOUND = "FX/Scripted/EnemyShieldDestroyed";
    static constexpr const char* IDLE = "Idle";
    /// Seconds of one slow pulse of a working layer.
    static constexpr float PULSE_DURATION = 1.2f;

    /// One ring per layer, innermost first, hidden until a layer state shows them; from the
    /// template, may be empty (the shield's sprite alone is then seen).
    std::vector<engine::Handle<engine::SpriteRenderer>> LayerRenderers;

    /// Takes its animator and renderers and loads its own copies of the two sounds.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Shows itself once on the frame after enabling; kinds that move the effect run it after theirs.
    void OnUpdate() override;

    void OnHitFxEnded() override;
    /// "Desolderer_shield_fx_mk" + the layers left.
    std::string GetFx() const override;

    /// The layers and the matching state.
    void Init(int mkVersion);
    /// One layer less.
    void HandleShieldBroken();
    bool IsWorking() const { return state != State::BREAKING; }

    /// What the layer states draw, `seconds` into their pulse: the rings of `layers` layers while
    /// the effect counts layers, none once it is BREAKING.
    void DrawLayers(int layers, float seconds);

    int GetMkVersion() const { return mkVersion; }
    State GetState() const { return state; }

    /// "Idle" and one looping state per layer count, with the flags "isBreakingMk3" and "isBreakingMk2".
    static std::shared_ptr<const engine::AnimatorDefinition> Animations();

protected:
    /// Layers left, 1 to 3.
    int mkVersion = 1;
    bool shouldShow = false;
    State state = State::WORKING_MK1;
    std::shared_ptr<SoundFxData> decreaseSoundFx;
    std::shared_ptr<SoundFxData> shieldDestroyedSoundFx;

private:
    void DropLayer(int from);
    static void PlaySound(const std::shared_ptr<SoundFxData>& sound);
};

} // namespace game
