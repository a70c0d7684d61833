/*
 * Runs the options popup and keeps three places in step: the controls, the shared GameOptionsData
 * and the saved options. The first showing loads the shared data into the controls. Music changes
 * go into that data at once and are passed to the Listener, while the effects volume waits for
 * SaveOptions. A games platform sign-in ends later, in OnLogInDone. Only the OK button writes to
 * PersistenceManager.
 */
#include "frontend/home/OptionsManager.h"

#include "engine/assets/DataAssets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "frame/core/BuildConfig.h"
#include "frame/saves/GameOptions.h"
#include "frame/saves/GameOptionsData.h"
#include "frame/saves/PersistenceManager.h"
#include "frame/services/AbstractGamesPlatformManager.h"
#include "frame/services/GamesPlatformManagerProvider.h"
#include "frame/text/LocalizationManager.h"
#include "frontend/home/IOptionsManagerListener.h"

#include <cmath>

namespace game {

OptionsManager::OptionsManager()
    : persistenceManager(PersistenceManager::Instance()),
      gamesPlatformManager(GamesPlatformManagerProvider::Instance().GetGamesPlatformManager()) {}

// Fills the controls on the first showing only; later ones keep them as they were left.
void OptionsManager::OnEnable() {
    if (!initialized)
        Init();
}

void OptionsManager::Init() {
    initialized = true;
    localizationManager = &LocalizationManager::Instance();
    initialLanguage_ = localizationManager->Language();
    gameOptionsData = &engine::DataAssets::Load<GameOptionsData>(GameOptionsData::NAME);
    IsMenuMusicEnabled = gameOptionsData->IsMenuMusicEnabled;
    IsGamesPlatformEnabled = gameOptionsData->IsGamesPlatformEnabled;
    DrawSwitch(MenuMusicSwitchImage.Get(), IsMenuMusicEnabled);
    DrawSwitch(MenuGamesPlatformSwitchImage.Get(), IsGamesPlatformEnabled);
    // Set without notifying, or filling the music slider would run OnMusicVolumeChanged and alert
    // the listener.
    if (engine::Slider* slider = SfxVolumeSlider.Get())
        slider->SetValueWithoutNotify(gameOptionsData->SfxVolume);
    if (engine::Slider* slider = MusicVolumeSlider.Get())
        slider->SetValueWithoutNotify(gameOptionsData->MusicVolume);
    if (engine::GameObject* row = GamesPlatformGameObject.Get())
        row->SetActive(!BuildConfig::IsAlternativeStoreVersion());
    // Parts of a plate fainter than the threshold do not count as hit by a tap.
    for (engine::Image* half : {TopImage.Get(), BottomImage.Get()})
        if (half != nullptr)
            half->SetAlphaHitTestMinimumThreshold(ALPHA_HIT_THRESHOLD);
}

void OptionsManager::DrawSwitch(engine::Image* image, bool on) {
    if (image == nullptr)
        return;
    // The size comes from y because x may already be negative. From (-1, 1, 1), on gives (1, 1, 1)
    // and off leaves it unchanged, so repeated calls are harmless.
    const engine::Vec3 scale = image->transform().localScale();
    const float s = on ? 1.0f : -1.0f;
    image->transform().SetLocalScale({std::fabs(scale.y) * s, scale.y, scale.y});
    // The mirror alone moves the knob; the track's colour tells the state at a glance.
    image->SetSprite(on ? SWITCH_ON_SPRITE : SWITCH_OFF_SPRITE);
}

void OptionsManager::OnMenuMusicSwitchClicked() {
    IsMenuMusicEnabled = !IsMenuMusicEnabled;
    // Stored before the listener is told, so that it can read the new value.
    if (gameOptionsData != nullptr)
        gameOptionsData->IsMenuMusicEnabled = IsMenuMusicEnabled;
    DrawSwitch(MenuMusicSwitchImage.Get(), IsMenuMusicEnabled);
    if (Listener != nullptr)
        Listener->OnMenuMusicActivationSwitched();
}

void OptionsManager::OnGamesPlatformSwitchClicked() {
    IsGamesPlatformEnabled = !IsGamesPlatformEnabled;
    DrawSwitch(MenuGamesPlatformSwitchImage.Get(), IsGamesPlatformEnabled);
    if (IsGamesPlatformEnabled) {
        // Shown before LogIn, so that even an immediate answer finds the overlay up and hides it.
        if (engine::GameObject* overlay = LoadingOverlayGameObject.Get())
            overlay->SetActive(true);
        // The answer may come after the popup is destroyed; the handle then yields null and the
        // answer is dropped.
        engine::Handle<OptionsManager> self(this);
        gamesPlatformManager.LogIn(this, [self](bool success) {
            if (OptionsManager* options = self.Get())
                options->OnLogInDone(success);
        });
    } else {
        gamesPlatformManager.LogOut();
        if (gameOptionsData != nullptr)
            gameOptionsData->IsGamesPlatformEnabled = false;
    }
}

// A failure turns the switch back off. Either result marks the player as asked, in the shared data
// only until OK saves it.
void OptionsManager::OnLogInDone(bool success) {
    if (engine::GameObject* overlay = LoadingOverlayGameObject.Get())
        overlay->SetActive(false);
    if (!success) {
        IsGamesPlatformEnabled = false;
        DrawSwitch(MenuGamesPlatformSwitchImage.Get(), IsGamesPlatformEnabled);
        // The dialog needs a LoginAttempt of 3 or more; below that the switch just flips back.
        if (gamesPlatformManager.LoginAttempt > 2) {
            if (engine::GameObject* dialog = GamesPlatformUnavailableDialogGameObject.Get())
                dialog->SetActive(true);
            showingUnavailableDialog = true;
        }
    }
    if (gameOptionsData != nullptr) {
        gameOptionsData->HasAskedForGamesPlatform = true;
        gameOptionsData->IsGamesPlatformEnabled = IsGamesPlatformEnabled;
    }
}

void OptionsManager::OnGamesPlatformUnavailableDialogClicked() {
    if (engine::GameObject* dialog = GamesPlatformUnavailableDialogGameObject.Get())
        dialog->SetActive(false);
    showingUnavailableDialog = false;
}

void OptionsManager::OnMusicVolumeChanged() {
    if (gameOptionsData != nullptr)
        if (engine::Slider* slider = MusicVolumeSlider.Get())
            gameOptionsData->MusicVolume = slider->value();
    if (Listener != nullptr)
        Listener->OnMusicVolumeChanged();
}

void OptionsManager::OnOkButtonClicked() {
    // Compares with the language at the last confirmation, so stepping away and back again
    // notifies nobody.
    if (localizationManager != nullptr && localizationManager->Language() != initialLanguage_) {
        if (Listener != nullptr)
            Listener->OnLanguageChanged();
        initialLanguage_ = localizationManager->Language();
    }
    gameObject().SetActive(false);
    SaveOptions();
}

void OptionsManager::SaveOptions() {
    if (gameOptionsData == nullptr)
        return; // never shown: nothing was changed
    // A missing slider keeps the stored volume.
    const float sfx = SfxVolumeSlider ? SfxVolumeSlider.Get()->value() : gameOptionsData->SfxVolume;
    const float music = MusicVolumeSlider ? MusicVolumeSlider.Get()->value() : gameOptionsData->MusicVolume;
    gameOptionsData->SfxVolume = sfx;
    gameOptionsData->MusicVolume = music;
    gameOptionsData->IsMenuMusicEnabled = IsMenuMusicEnabled;
    GameOptions options;
    options.SfxVolume = sfx;
    options.MusicVolume = music;
    options.MenuMusic = IsMenuMusicEnabled;
    // Init sets localizationManager before gameOptionsData, so the null check above covers both.
    options.Language = localizationManager->Language();
    options.HasAskedForGamesPlatform = gameOptionsData->HasAskedForGamesPlatform;
    options.IsGamesPlatformEnabled = IsGamesPlatformEnabled;
    persistenceManager.SaveGameOptions(options);
}

} // namespace game
