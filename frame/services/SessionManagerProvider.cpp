/*
 * Routes session reports and in-game durations to whatever has been installed for the current run,
 * with an answer ready when nothing has.
 */
#include "frame/services/SessionManagerProvider.h"

#include "engine/core/Engine.h"
#include "frame/services/SilentSessionManager.h"

namespace game {

SessionManagerProvider& SessionManagerProvider::Instance() {
    return engine::Engine::Current().Local<SessionManagerProvider>();
}

ISessionManager& SessionManagerProvider::GetSessionManager() {
    if (installed)
        return installed();
    return engine::Engine::Current().Local<SilentSessionManager>();
}

bool SessionManagerProvider::SaveInGameDuration(float duration) const {
    // Calling an empty std::function throws, hence this test; a true result says only that the
    // saver ran.
    if (!inGameDurationSaver)
        return false;
    inGameDurationSaver(duration);
    return true;
}

} // namespace game
