/*
 * Keeps a count of lit lamps that also serves as an index: lamps below it are lit, and the lamp at
 * it is the next to grow or light. Adding lights that lamp and moves the count up; removing puts
 * out the one before it and moves the count down. The public calls run OnStart first, so the row
 * starts full even when they come before its first frame.
 */
#include "level/workers/EmpLoadsIndicator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "level/workers/EmpLoad.h"

#include <utility>

namespace game {

void EmpLoadsIndicator::OnStart() {
    if (started)
        return;
    started = true;
    nbEmpLoadsRemaining_ = GetCount();
}

EmpLoad* EmpLoadsIndicator::LoadAt(int index) const {
    if (index < 0 || index >= GetCount())
        return nullptr;
    return EmpLoads[static_cast<size_t>(index)].Get();
}

void EmpLoadsIndicator::AddLoad(float duration) {
    OnStart();
    if (nbEmpLoadsRemaining_ >= GetCount())
        return;
    if (EmpLoad* next = LoadAt(nbEmpLoadsRemaining_))
        next->Show(duration);
    ++nbEmpLoadsRemaining_;
}

void EmpLoadsIndicator::ShowEmpLoadRegeneration(float duration) {
    OnStart();
    if (EmpLoad* next = LoadAt(nbEmpLoadsRemaining_))
        next->ShowRegeneration(duration);
}

// With four lamps and three lit, lamps 2 and 3 swap both position and slot. The count becomes 2,
// and slot 2 now holds the growing lamp, which the next AddLoad lights.
void EmpLoadsIndicator::RemoveLoad(float duration) {
    OnStart();
    const int r = nbEmpLoadsRemaining_;
    if (r < 1)
        return;
    EmpLoad* lastLit = LoadAt(r - 1);
    EmpLoad* next = LoadAt(r);
    if (r < GetCount() && lastLit != nullptr && next != nullptr && !lastLit->IsShowing()) {
        // The spent lamp and the (possibly growing) next one swap places, so the growing lamp goes
        // on growing in the place just freed.
        engine::Transform& spent = lastLit->transform();
        engine::Transform& growing = next->transform();
        const engine::Vec3 spentPosition = spent.localPosition();
        spent.SetLocalPosition(growing.localPosition());
        growing.SetLocalPosition(spentPosition);
        std::swap(EmpLoads[static_cast<size_t>(r - 1)], EmpLoads[static_cast<size_t>(r)]);

        // The spent lamp takes over the other's size in its new place and shrinks from there, so
        // the swap shows no jump in scale.
        spent.SetLocalScale(growing.localScale());
        lastLit->ResetScale();
        lastLit->Hide(0.0f);
    } else if (lastLit != nullptr) {
        lastLit->Hide(duration);
    }
    nbEmpLoadsRemaining_ = r - 1;
}

} // namespace game
