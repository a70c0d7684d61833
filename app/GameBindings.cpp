#include "app/GameBindings.h"

#include "frame/services/CloudStorageProvider.h"
#include "frame/services/GamesPlatformManagerProvider.h"
#include "frame/services/LeaderboardManagerProvider.h"
#include "frame/services/SessionManagerProvider.h"
#include "frame/sound/FrameSounds.h"
#include "rhythm/RhythmicPerformanceScoreHelper.h"
#include "rhythm/SoundFxCueSource.h"
#include "services/AndroidCloudStorageManager.h"
#include "services/AndroidGamesPlatformManager.h"
#include "services/AndroidLeaderboardManager.h"
#include "services/SessionManagerForPublic.h"

namespace game {

void GameBindings::Install() {
    // The research edition's own session comes later; until then every edition reports to this one.
    SessionManagerProvider::Instance().SetSessionManagerLookup(
        []() -> ISessionManager& { return SessionManagerForPublic::Instance(); });
    RhythmicPerformanceScoreHelper::SetSessionManagerLookup(
        []() -> IPerformancePeriodListener* { return &SessionManagerForPublic::Instance(); });
    FrameSounds::Instance().SetSource(&SoundFxCueSource::Instance());
    // The games platform answers "not allowed" itself where the edition or the settings say so.
    GamesPlatformManagerProvider::Instance().SetGamesPlatformManagerLookup(
        []() -> AbstractGamesPlatformManager& { return AndroidGamesPlatformManager::Instance(); });
    LeaderboardManagerProvider::Instance().SetLeaderboardManagerLookup(
        []() -> AbstractLeaderboardManager& { return AndroidLeaderboardManager::Instance(); });
    CloudStorageProvider::Instance().SetCloudStorageLookup(
        []() -> AbstractCloudStorageManager& { return AndroidCloudStorageManager::Instance(); });
}

} // namespace game
