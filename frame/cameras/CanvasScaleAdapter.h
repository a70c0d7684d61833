#pragma once
// Adapts its canvas's scaling once the main camera has fitted its viewport: a viewport narrowed to
// the reference shape scales the interface with the screen height, else with its width.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class CanvasScaleAdapter : public engine::Component {
public:
    bool IsAdjusted() const { return isAdjusted; }

    void OnStart() override;

private:
    engine::Routine WaitForViewportThenAdapt();

    bool isAdjusted = false;
};

} // namespace game
