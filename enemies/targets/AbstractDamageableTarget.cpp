/*
 * Places the marks that damage leaves on a target. Hit and swipe marks go under the target's
 * parent, so they do not move with the target, while the EMP mark is attached to GetEmpFxParent
 * and kept in a handle until HideEmpFx. Pooled marks are delivered through callbacks, so the EMP
 * flag records whether the mark is still wanted when it arrives.
 */
#include "enemies/targets/AbstractDamageableTarget.h"

#include "enemies/effects/DamagingHit.h"
#include "enemies/effects/DamagingSwipe.h"
#include "enemies/targets/HitEmpFx.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "frame/assets/PrefabsPoolsManager.h"

#include <cmath>

namespace game {

void AbstractDamageableTarget::OnCreate() {
    // Looked up once per object; if this gives null, ShowDamagingSwipe does nothing.
    hitSwipeFxResource = engine::Templates::Instance().Find(SWIPE_FX);
}

void AbstractDamageableTarget::OnEnable() {
    isEmpFxShownOrRequested = false;
}

engine::Transform* AbstractDamageableTarget::GetEmpFxParent() {
    return &transform();
}

void AbstractDamageableTarget::ShowDamagingHit(engine::Vec2 position) {
    PrefabsPoolsManager::Instance().GetPrefabInstance(
        HIT_FX, transform().parent(), [position](engine::GameObject* instance) {
            if (instance == nullptr)
                return;
            instance->transform().SetPosition({position.x, position.y, 0.0f});
            instance->SetActive(true);
            if (auto* hit = instance->GetComponent<DamagingHit>())
                hit->Show();
        });
}

void AbstractDamageableTarget::ShowDamagingSwipe(engine::Vec2 position, engine::Vec2 orientedVector) {
    if (hitSwipeFxResource == nullptr)
        return;
    engine::GameObject* mark = engine::Instantiate(*hitSwipeFxResource, transform().parent());
    if (mark == nullptr)
        return;
    mark->transform().SetPosition({position.x, position.y, 0.0f});
    // The signed angle from the right vector to the swipe.
    const float degrees = std::atan2(orientedVector.y, orientedVector.x) * 180.0f / 3.14159265f;
    // The swipe's angle is added to the template's own tilt, not put in its place: an upward swipe
    // (0, 1) adds 90 degrees.
    engine::Vec3 euler = mark->transform().localEulerAngles();
    euler.z += degrees;
    mark->transform().SetLocalEulerAngles(euler);
    if (auto* swipe = mark->GetComponent<DamagingSwipe>())
        swipe->Show();
}

void AbstractDamageableTarget::ShowEmpFx() {
    if (isEmpFxShownOrRequested)
        return;
    // Set before the request, so a second call while the instance is on its way does not fetch
    // another mark.
    isEmpFxShownOrRequested = true;
    engine::Transform* parent = GetEmpFxParent();
    engine::Handle<AbstractDamageableTarget> self(this);
    PrefabsPoolsManager::Instance().GetPrefabInstance(
        EMP_HIT_FX, parent, [self](engine::GameObject* instance) {
            AbstractDamageableTarget* target = self.Get();
            if (instance == nullptr)
                return;
            if (target == nullptr || !target->isEmpFxShownOrRequested) {
                // Hidden before it arrived: straight back to its pool.
                PrefabsPoolsManager::Instance().DropInstance(EMP_HIT_FX, instance);
                return;
            }
            // Asked again on arrival, since the parent or its position may have changed since the
            // request.
            engine::Transform* at = target->GetEmpFxParent();
            instance->transform().SetPosition(at->position());
            // Cancels the target's scale under the default parent: at 0.5 the mark gets 2, and 0.5
            // * 2 = 1.
            const float s = target->transform().localScale().x;
            // A target squashed to nothing keeps the mark at its own size.
            const float inverse = s == 0.0f ? 1.0f : 1.0f / s;
            instance->transform().SetLocalScale({inverse, inverse, 0.0f});
            instance->SetActive(true);
            target->hitEmpFx = instance->GetComponent<HitEmpFx>();
            if (HitEmpFx* fx = target->hitEmpFx.Get())
                fx->Show();
        });
}

void AbstractDamageableTarget::HideEmpFx() {
    // Cleared even when no mark is held yet, so that one still on its way is returned to the pool
    // on arrival.
    isEmpFxShownOrRequested = false;
    HitEmpFx* fx = hitEmpFx.Get();
    if (fx == nullptr)
        return;
    PrefabsPoolsManager::Instance().DropInstance(EMP_HIT_FX, &fx->gameObject());
    fx->Hide();
    hitEmpFx = nullptr;
}

} // namespace game
