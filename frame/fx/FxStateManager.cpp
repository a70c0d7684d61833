/*
 * Blocks the tap ripple by a manual flag or by a deadline in game time, whichever still holds.
 */
#include "frame/fx/FxStateManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace game {

FxStateManager& FxStateManager::Instance() {
    return engine::Engine::Current().Local<FxStateManager>();
}

bool FxStateManager::BlockTapWave() const {
    return blockTapWave || engine::Time::timeAsDouble() < blockedUntil;
}

// Unblocking also cancels a running timed block.
void FxStateManager::SetBlockTapWave(bool block) {
    blockTapWave = block;
    if (!block)
        blockedUntil = -1.0;
}

void FxStateManager::BlockTapWaveFor(float seconds) {
    // The later deadline wins: blocked until 5.10, a call at 5.05 for 0.02 s leaves it at 5.10.
    blockedUntil = std::max(blockedUntil, engine::Time::timeAsDouble() + static_cast<double>(seconds));
}

} // namespace game
