#include "app/GameBindings.h"

#include "frame/services/SessionManagerProvider.h"
#include "frame/sound/FrameSounds.h"
#include "rhythm/RhythmicPerformanceScoreHelper.h"
#include "rhythm/SoundFxCueSource.h"
#include "services/SessionManagerForPublic.h"

namespace game {

void GameBindings::Install() {
    // The research edition's own session comes later; until then every edition reports to this one.
    SessionManagerProvider::Instance().SetSessionManagerLookup(
        []() -> ISessionManager& { return SessionManagerForPublic::Instance(); });
    RhythmicPerformanceScoreHelper::SetSessionManagerLookup(
        []() -> IPerformancePeriodListener* { return &SessionManagerForPublic::Instance(); });
    FrameSounds::Instance().SetSource(&SoundFxCueSource::Instance());
}

} // namespace game
