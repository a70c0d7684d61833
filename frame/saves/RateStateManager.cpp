/*
 * Keeps the rating popup's state by fetching a copy of the record, changing it and saving it back
 * through PersistenceManager. Each operation starts with GetOrCreateRateUsInfo, so even the two
 * questions may write a new record.
 */
#include "frame/saves/RateStateManager.h"

#include "engine/core/Engine.h"
#include "frame/core/BuildConfig.h"
#include "frame/saves/PersistenceManager.h"

#include <limits>

namespace game {

RateStateManager::RateStateManager() : persistence(PersistenceManager::Instance()) {}

RateStateManager& RateStateManager::Instance() {
    return engine::Engine::Current().Local<RateStateManager>();
}

void RateStateManager::Save(const RateUsInfo& info) {
    persistence.SaveRateUsInfo(info);
}

RateUsInfo RateStateManager::GetOrCreateRateUsInfo() {
    if (std::optional<RateUsInfo> saved = persistence.GetRateUsInfo())
        return *saved;
    RateUsInfo info;
    // KeepAsking defaults to false, which would make CanRateApp refuse a new player.
    info.KeepAsking = true;
    Save(info);
    return info;
}

bool RateStateManager::CanRateApp() {
    const RateUsInfo info = GetOrCreateRateUsInfo();
    return BuildConfig::IsStoreVersion() && !info.HasRatedApp && info.KeepAsking;
}

bool RateStateManager::HasPreviouslyDeclinedButHasPlayedLongEnoughToBeInterestedInRating() {
    const RateUsInfo info = GetOrCreateRateUsInfo();
    // With the threshold at 5, a count of 4 answers false and 5 answers true; a player who was
    // never asked gets false whatever the count.
    return info.HasBeenAskedForRatingUs &&
           info.NumberOfLevelsCompletedSinceLastPopup >= REQUIRED_NUMBER_OF_LEVELS_FOR_ASKING_AGAIN;
}

void RateStateManager::SavePopupShown() {
    RateUsInfo info = GetOrCreateRateUsInfo();
    // Restarting the count makes the player win the full number of levels again before a repeat.
    info.NumberOfLevelsCompletedSinceLastPopup = 0;
    info.HasBeenAskedForRatingUs = true;
    Save(info);
}

void RateStateManager::SaveDoNotAskAgain() {
    RateUsInfo info = GetOrCreateRateUsInfo();
    // CanRateApp answers false from here on, while the win count keeps running.
    info.KeepAsking = false;
    Save(info);
}

void RateStateManager::SaveAppRated() {
    RateUsInfo info = GetOrCreateRateUsInfo();
    info.HasRatedApp = true;
    Save(info);
}

void RateStateManager::IncrementNumberOfLevelsCompletedSinceLastPopup() {
    RateUsInfo info = GetOrCreateRateUsInfo();
    // The count stops at its largest value: past it, it would turn negative and never ask again.
    if (info.HasBeenAskedForRatingUs && !info.HasRatedApp &&
        info.NumberOfLevelsCompletedSinceLastPopup < std::numeric_limits<int>::max())
        ++info.NumberOfLevelsCompletedSinceLastPopup;
    Save(info);
}

} // namespace game
