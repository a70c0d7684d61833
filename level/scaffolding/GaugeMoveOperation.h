#pragma once
// One queued change of the scaffolding gauge.

#include "level/scaffolding/GaugeMoveOperationType.h"

#include <functional>

namespace game {

class GaugeMoveOperation {
public:
    GaugeMoveOperation() = default;
    GaugeMoveOperation(GaugeMoveOperationType type, int value, std::function<void()> callback = {})
        : Type(type), Value(value), Callback(std::move(callback)) {}
    virtual ~GaugeMoveOperation() = default;

    GaugeMoveOperationType Type = GaugeMoveOperationType::ADD;
    int Value = 0;
    std::function<void()> Callback;
    /// For a removal: the gauge it was meant for, decided when queued (the shield in fever), so a
    /// removal that breaks the shield does not land on the floor gauge as well.
    bool TargetsShield = false;
};

} // namespace game
