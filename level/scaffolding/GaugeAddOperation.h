#pragma once
// An add on the scaffolding gauge, numbered so adds play strictly in order.

#include "level/scaffolding/GaugeMoveOperation.h"

namespace game {

class GaugeAddOperation : public GaugeMoveOperation {
public:
    GaugeAddOperation(int number, int value, std::function<void()> callback = {})
        : GaugeMoveOperation(GaugeMoveOperationType::ADD, value, std::move(callback)), Number(number) {}

    int Number = 0;
    /// Set when the gauge's animation for this add has ended.
    bool AnimationDone = false;
};

} // namespace game
