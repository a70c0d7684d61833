#include "app/GameBindings.h"

#include "engine/platform/DesktopLeaderboardScreen.h"
#include "frame/core/BuildConfig.h"
#include "frame/services/CloudStorageProvider.h"
#include "frame/services/GamesPlatformManagerProvider.h"
#include "frame/services/LeaderboardManagerProvider.h"
#include "frame/services/SessionManagerProvider.h"
#include "frame/sound/FrameSounds.h"
#include "frame/text/LocalizationManager.h"
#include "rhythm/scoring/RhythmicPerformanceScoreHelper.h"
#include "rhythm/sfx/SoundFxCueSource.h"
#include "services/AndroidCloudStorageManager.h"
#include "services/AndroidGamesPlatformManager.h"
#include "services/AndroidLeaderboardManager.h"
#include "services/SessionManagerForPublic.h"
#include "services/research/SessionManagerForResearch.h"

namespace game {

namespace {
// The edition's session, made on first use: only the chosen one is ever created.
SessionManager& EditionSession() {
    if (BuildConfig::IsVeltraneVersion())
        return SessionManagerForResearch::Instance();
    return SessionManagerForPublic::Instance();
}
} // namespace

void GameBindings::Install() {
    SessionManagerProvider::Instance().SetSessionManagerLookup(
        []() -> ISessionManager& { return EditionSession(); });
    RhythmicPerformanceScoreHelper::SetSessionManagerLookup(
        []() -> IPerformancePeriodListener* { return &EditionSession(); });
    FrameSounds::Instance().SetSource(&SoundFxCueSource::Instance());
    // The games platform answers "not allowed" itself where the edition or the settings say so.
    GamesPlatformManagerProvider::Instance().SetGamesPlatformManagerLookup(
        []() -> AbstractGamesPlatformManager& { return AndroidGamesPlatformManager::Instance(); });
    LeaderboardManagerProvider::Instance().SetLeaderboardManagerLookup(
        []() -> AbstractLeaderboardManager& { return AndroidLeaderboardManager::Instance(); });
    CloudStorageProvider::Instance().SetCloudStorageLookup(
        []() -> AbstractCloudStorageManager& { return AndroidCloudStorageManager::Instance(); });
    // The desktop's leaderboard screen speaks the player's language, as the panel behind it does.
    engine::DesktopLeaderboardScreen::SetTextLookup(
        [](const std::string& key) { return LocalizationManager::Instance().GetText(key); });
}

} // namespace game
