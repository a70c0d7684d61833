#pragma once
// What a dummy annoys: the workers. It stands on one side of the screen and keeps the dummies that
// came to it; the dummies add and remove themselves and tell it when one arrives or dies.
//
// A dummy is held through IAnnoyingDummy (what IsBothered-style questions need). When the dummy is
// also an engine object (a component), the target notices if it is destroyed while still listed
// and no longer asks it anything.

#include "enemies/targets/IAnnoyingDummy.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"
#include "frame/touch/AbstractFingerTapTarget.h"
#include "rhythm/intern/Position.h"

#include <vector>

namespace game {

class AbstractDummyTarget : public AbstractFingerTapTarget {
public:
    /// No behaviour reads it.
    static constexpr int MaxDummies = 2;

    /// The side of the screen the target stands on, LEFT or RIGHT.
    game::Position Position = game::Position::LEFT;
    /// The dummies beside it, in arrival order.
    std::vector<IAnnoyingDummy*> Dummies;

    void AddDummy(IAnnoyingDummy* dummy);
    /// Every entry of the dummy goes.
    void RemoveDummy(IAnnoyingDummy* dummy);

    /// A dummy started tickling this target.
    virtual void OnAnnoyingDummyArrived() = 0;
    /// A dummy beside it died.
    virtual void OnAnnoyingDummyGone() = 0;
    /// The target's size in world units.
    virtual engine::Vec2 GetSize() = 0;

protected:
    /// True when some listed dummy that still exists has reached this target.
    bool AnyDummyHasReachedTarget() const;

private:
    /// Each added dummy that is an engine object, with its handle, so a destroyed one is skipped.
    struct DummyLife {
        IAnnoyingDummy* dummy = nullptr;
        engine::Handle<engine::Object> object;
    };
    bool IsGone(const IAnnoyingDummy* dummy) const;

    std::vector<DummyLife> dummyLives;
};

} // namespace game
