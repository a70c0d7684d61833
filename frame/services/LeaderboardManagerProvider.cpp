/*
 * Resolves the leaderboard manager on each request, so nothing chosen earlier is remembered here.
 */
#include "frame/services/LeaderboardManagerProvider.h"

#include "engine/core/Engine.h"
#include "frame/services/UnavailableLeaderboardManager.h"

namespace game {

LeaderboardManagerProvider& LeaderboardManagerProvider::Instance() {
    return engine::Engine::Current().Local<LeaderboardManagerProvider>();
}

AbstractLeaderboardManager& LeaderboardManagerProvider::GetLeaderboardManager() {
    // The replacement is a bare pointer, not owned here: it must outlive its use or be set back to
    // null first.
    if (replacement != nullptr)
        return *replacement;
    if (installed)
        return installed();
    return UnavailableLeaderboardManager::Instance();
}

} // namespace game
