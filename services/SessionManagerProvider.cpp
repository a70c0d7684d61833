#include "services/SessionManagerProvider.h"

#include "engine/core/Engine.h"
#include "rhythm/RhythmicPerformanceScoreHelper.h"
#include "services/SessionManagerForPublic.h"

namespace game {

SessionManagerProvider& SessionManagerProvider::Instance() {
    return engine::Engine::Current().Local<SessionManagerProvider>();
}

SessionManagerProvider::SessionManagerProvider() {
    RhythmicPerformanceScoreHelper::SetSessionManagerLookup(
        []() -> IPerformancePeriodListener* { return &SessionManagerForPublic::Instance(); });
}

ISessionManager& SessionManagerProvider::GetSessionManager() {
    // The research edition's session (IsVeltraneVersion) comes later; until then it shares this one.
    return SessionManagerForPublic::Instance();
}

} // namespace game
