/*
 * Shows the disclaimer while the next scene loads behind it. Nothing starts until the settings are
 * loaded: their callback sets the texts, runs the base start and launches Show, which fades the
 * hints in and then passes to HideAndContinue. The two routines share the loading operation, held
 * back until the hints have faded out.
 */
#include "frontend/splash/DisclaimerManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/core/BuildConfig.h"
#include "frame/fx/FadeUtils.h"
#include "frame/saves/PersistenceManager.h"
#include "frame/scenes/SceneLoader.h"
#include "frame/text/LocalizationManager.h"
#include "frame/text/LocalizedText.h"

namespace game {

DisclaimerManager::DisclaimerManager() : persistenceManager(PersistenceManager::Instance()) {}

void DisclaimerManager::OnStart() {
    persistenceManager.LoadGameSettings([this](std::shared_ptr<GameSettings>) {
        localizationManager = &LocalizationManager::Instance();
        // Each hint's object name serves as its text key, so renaming the object in the scene
        // changes what it shows.
        for (const engine::Handle<LocalizedText>& text : localizedTexts)
            if (LocalizedText* t = text.Get())
                t->SetText(t->gameObject().name());
        SceneBase::OnStart();
        StartRoutine(Show());
    });
}

std::string DisclaimerManager::NextSceneName() {
    return BuildConfig::IsVeltraneVersion() ? SceneLoader::SCENE_LATENCY_INPUT
                                            : SceneLoader::SCENE_CALIBRATION;
}

void DisclaimerManager::Fade(bool in) {
    const engine::Ease ease = engine::Ease::OutCubic;
    for (const engine::Handle<engine::Image>& image : {HeadphonesImage, BluetoothImage, LoadImage})
        if (engine::Image* i = image.Get())
            in ? FadeUtils::FadeImageIn(*i, FADE_DURATION, ease)
               : FadeUtils::FadeImageOut(*i, FADE_DURATION, ease);
    for (const engine::Handle<engine::Text>& text : {HeadphonesText, BluetoothText, LoadText})
        if (engine::Text* t = text.Get())
            in ? FadeUtils::FadeTextIn(*t, FADE_DURATION, ease)
               : FadeUtils::FadeTextOut(*t, FADE_DURATION, ease);
}

engine::Routine DisclaimerManager::Show() {
    Fade(true);
    loadingOperation_ = LoadSceneAsync(NextSceneName());
    // Lets the scene load without taking over; HideAndContinue releases it.
    loadingOperation_->SetAllowSceneActivation(false);
    // The fade-in runs inside this wait: of the 2 s, 0.5 s is fading and about 1.5 s is fully
    // visible.
    co_await engine::WaitForSeconds{STAY_DURATION};
    StartRoutine(HideAndContinue());
}

engine::Routine DisclaimerManager::HideAndContinue() {
    Fade(false);
    // Waits as long as the fade-out lasts, so that the scene does not change over half-faded
    // hints.
    co_await engine::WaitForSeconds{FADE_DURATION};
    loadingOperation_->SetAllowSceneActivation(true);
}

void DisclaimerManager::OnBackPressed() {
    Quit();
}

} // namespace game
