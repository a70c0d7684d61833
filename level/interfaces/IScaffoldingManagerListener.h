#pragma once
// Hears the scaffolding's lifts, when they start and when they end.

#include "engine/core/Vec2.h"

namespace game {

class IScaffoldingManagerListener {
public:
    virtual ~IScaffoldingManagerListener() = default;
    virtual void OnScaffoldingMoveUp(engine::Vec2 toPosition) = 0;
    virtual void OnScaffoldingMovedUp(engine::Vec2 toPosition) = 0;
};

} // namespace game
