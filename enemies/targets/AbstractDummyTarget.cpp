/*
 * Keeps the list of dummies and, beside it, handles that tell whether a listed dummy still exists.
 * AddDummy and RemoveDummy keep the two in step, so AnyDummyHasReachedTarget can check IsGone
 * before it calls through a raw pointer.
 */
#include "enemies/targets/AbstractDummyTarget.h"

#include <algorithm>

namespace game {

void AbstractDummyTarget::AddDummy(IAnnoyingDummy* dummy) {
    if (dummy == nullptr)
        return;
    // A destroyed dummy's address may come back with a new object.
    std::erase_if(dummyLives, [dummy](const DummyLife& life) { return life.dummy == dummy && !life.object; });
    // The same dummy added twice is listed twice.
    Dummies.push_back(dummy);
    if (auto* object = dynamic_cast<engine::Object*>(dummy))
        dummyLives.push_back({dummy, engine::Handle<engine::Object>(object)});
}

void AbstractDummyTarget::RemoveDummy(IAnnoyingDummy* dummy) {
    std::erase(Dummies, dummy);
    if (std::find(Dummies.begin(), Dummies.end(), dummy) == Dummies.end())
        std::erase_if(dummyLives, [dummy](const DummyLife& life) { return life.dummy == dummy; });
}

bool AbstractDummyTarget::IsGone(const IAnnoyingDummy* dummy) const {
    for (const DummyLife& life : dummyLives)
        if (life.dummy == dummy)
            return !life.object;
    // A dummy that is no engine object has no handle and counts as present until removed.
    return false;
}

bool AbstractDummyTarget::AnyDummyHasReachedTarget() const {
    return std::any_of(Dummies.begin(), Dummies.end(), [this](const IAnnoyingDummy* dummy) {
        return dummy != nullptr && !IsGone(dummy) && dummy->HasReachedTarget();
    });
}

} // namespace game
