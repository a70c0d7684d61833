#pragma once
// The rate-the-app popup's state (RateUsInfo in the settings file) and whether the popup may show.
// Every change is written at once through the persistence service, which does nothing while no
// settings are loaded: the state is then computed on a fresh record each time.

#include "frame/saves/RateUsInfo.h"

namespace game {

class PersistenceManager;

class RateStateManager {
public:
    static constexpr const char* TAG = "RateStateManager";
    static constexpr int REQUIRED_NUMBER_OF_LEVELS_FOR_ASKING_AGAIN = 5;

    RateStateManager();
    static RateStateManager& Instance();

    /// The loaded settings' record; without one, a new record that keeps asking, saved.
    RateUsInfo GetOrCreateRateUsInfo();
    /// Store editions (the research one counts as one) while the player has neither rated nor
    /// asked not to be asked again.
    bool CanRateApp();
    /// Asked before, and at least REQUIRED_NUMBER_OF_LEVELS_FOR_ASKING_AGAIN levels won since.
    bool HasPreviouslyDeclinedButHasPlayedLongEnoughToBeInterestedInRating();
    void SavePopupShown();
    void SaveDoNotAskAgain();
    void SaveAppRated();
    /// Counts a won level once a first popup has been shown and the app is not rated; saved always.
    void IncrementNumberOfLevelsCompletedSinceLastPopup();

private:
    void Save(const RateUsInfo& info);

    PersistenceManager& persistence;
};

} // namespace game
