#pragma once
// A tap target that can be hurt: it shows the hit, swipe and EMP marks (every enemy and the
// desolderer's body, not the workers). The marks come from pools and templates by their keys.

#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"
#include "frame/touch/AbstractFingerTapTarget.h"
#include "frame/touch/IDamageableTapTarget.h"

namespace engine {
class Template;
class Transform;
} // namespace engine

namespace game {

class HitEmpFx;

class AbstractDamageableTarget : public AbstractFingerTapTarget, public IDamageableTapTarget {
public:
    /// Pool keys of the two marks.
    static constexpr const char* HIT_FX = "Hit/DamagingHit.prefab";
    static constexpr const char* EMP_HIT_FX = "Hit/EmpHitFx.prefab";
    /// The swipe mark template.
    static constexpr const char* SWIPE_FX = "Enemies/DamagingSwipe";

    /// Finds the swipe mark template.
    void OnCreate() override;
    void OnEnable() override;

    bool IsDamagedByTap() override { return false; }
    DamageVisualType GetDamageVisualType() override { return DamageVisualType::Hit; }
    virtual engine::Transform* GetEmpFxParent();

    void ShowDamagingHit(engine::Vec2 position) override;
    void ShowDamagingSwipe(engine::Vec2 position, engine::Vec2 orientedVector) override;
    void ShowEmpFx();
    void HideEmpFx();

    bool IsEmpFxShownOrRequested() const { return isEmpFxShownOrRequested; }

protected:
    const engine::Template* hitSwipeFxResource = nullptr;
    engine::Handle<HitEmpFx> hitEmpFx;
    bool isEmpFxShownOrRequested = false;
};

} // namespace game
