/*
 * Answers rank requests before GetRank returns, so callers need their state ready beforehand; an
 * empty callback is skipped, since calling it would throw.
 */
#include "frame/services/UnavailableLeaderboardManager.h"

#include "engine/core/Engine.h"

namespace game {

UnavailableLeaderboardManager& UnavailableLeaderboardManager::Instance() {
    return engine::Engine::Current().Local<UnavailableLeaderboardManager>();
}

void UnavailableLeaderboardManager::GetRank(int /*levelNumber*/, bool /*hardMode*/, RankAction rankAction) {
    if (rankAction)
        rankAction(UNAVAILABLE);
}

} // namespace game
