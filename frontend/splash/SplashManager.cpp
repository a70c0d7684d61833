/*
 * Runs the splash's start-up work and its sounds side by side and joins them at the end. One path
 * is the routine begun in OnStart, which leads to a held scene load in loadingOperation_ and a new
 * session. The other is the animation's events, which play sounds and finally start
 * ShowDisclaimer. That routine polls loadingOperation_ and waitingForPermission_, so whichever
 * path finishes later decides when the disclaimer appears. In the Veltrane build the storage
 * permission stands before the load, and a refusal quits.
 */
#include "frontend/splash/SplashManager.h"

#include "engine/core/Log.h"
#include "engine/platform/AndroidBridge.h"
#include "frame/assets/AddressableLocationLoader.h"
#include "frame/core/BuildConfig.h"
#include "frame/core/LogManager.h"
#include "frame/scenes/SceneLoader.h"
#include "frame/services/ISessionManager.h"
#include "frame/services/SessionManagerProvider.h"
#include "rhythm/sfx/SoundFxData.h"
#include "services/AnalyticsServiceManager.h"
#include "services/CrashReportsInitializer.h"

#include <cstdio>

namespace game {

void SplashManager::OnCreate() {
    SceneBase::OnCreate();
    transitionSoundFx1 = SoundFxData::LoadCopy("FX/Scripted/SplashSwipeFx1");
    transitionSoundFx2 = SoundFxData::LoadCopy("FX/Scripted/SplashSwipeFx2");
    showKLLogoSoundFx = SoundFxData::LoadCopy("FX/Scripted/SplashKLLogoSuffix");
    showSponsorsSoundFx = SoundFxData::LoadCopy("FX/Scripted/MedalReachedSlot");
    showStarSoundFx = SoundFxData::LoadCopy("FX/Scripted/MedalShownBronze");
    showDMNameSoundFx = SoundFxData::LoadCopy("FX/Scripted/SplashCrowd");
}

void SplashManager::OnStart() {
    SceneBase::OnStart();
    StartRoutine(Init());
}

engine::Routine SplashManager::Init() {
    CrashReportsInitializer::Instance().Init();
    // The check's end is published by a worker thread; the flag is read here, once per frame.
    while (!AnalyticsServiceManager::InitializationDone())
        co_await engine::NextFrame{};
    // Must be set before either branch starts, as both lead to CreateSession calls through this
    // pointer.
    sessionManager = &SessionManagerProvider::Instance().GetSessionManager();
    AddressableLocationLoader::Instance().InitAllResourceLocations();
    if (BuildConfig::IsVeltraneVersion()) {
        StartRoutine(RequestStorageWritePermission());
    } else {
        LoadDisclaimerAndWait();
        sessionManager->CreateSession(false);
    }
}

engine::Routine SplashManager::RequestStorageWritePermission() {
    co_await engine::WaitForSeconds{PERMISSION_DELAY};
    engine::AndroidBridge& bridge = engine::AndroidBridge::Current();
    // A permission that is already held needs no dialog: the flag stays false and the load starts
    // at once.
    if (bridge.HasUserAuthorizedPermission(STORAGE_PERMISSION)) {
        LoadDisclaimerAndWait();
        sessionManager->CreateSession(true);
        co_return;
    }
    // Raised before the request, because OnPermissionAnswer drops an answer that finds it false,
    // even one given inside the request call.
    waitingForPermission_ = true;
    // The answer may come after the controller is gone; the handle then yields null instead of a
    // dangling pointer.
    engine::Handle<SplashManager> self(this);
    bridge.RequestUserPermission(STORAGE_PERMISSION, [self](bool granted) {
        if (SplashManager* splash = self.Get())
            splash->OnPermissionAnswer(granted);
    });
}

void SplashManager::OnFocusChanged(bool hasFocus) {
    // Replaces the base's focus handling: the permission dialog's focus loss is not a pause.
    if (!waitingForPermission_ || !hasFocus)
        return;
    // Regaining the focus settles the request with the permission's present state, so not holding
    // it at this moment counts as a refusal.
    OnPermissionAnswer(engine::AndroidBridge::Current().HasUserAuthorizedPermission(STORAGE_PERMISSION));
}

void SplashManager::OnPermissionAnswer(bool granted) {
    if (!waitingForPermission_)
        return; // a later answer of a request already settled
    if (granted) {
        GoOnWithPermission();
        return;
    }
    // Lowered before quitting, so the other of the two answer paths finds nothing left to settle.
    waitingForPermission_ = false;
    const char* message = "the storage permission was refused: the research edition cannot run without it";
    LogManager::Instance().LogError(TAG, message);
    std::fprintf(stderr, "hallowgrit: %s\n", message);
    Quit();
}

void SplashManager::GoOnWithPermission() {
    waitingForPermission_ = false;
    LoadDisclaimerAndWait();
    sessionManager->CreateSession(true);
}

void SplashManager::LoadDisclaimerAndWait() {
    loadingOperation_ = LoadSceneAsync(SceneLoader::SCENE_DISCLAIMER);
    // The scene loads behind the running animation but may not take over until ShowDisclaimer
    // lifts this hold.
    loadingOperation_->SetAllowSceneActivation(false);
}

// Polls once per frame until the load exists and no answer is awaited. If the animation ends at
// 4.6 s and the permission is granted at 9 s, the splash stays until about 9 s; if the load began
// at 1 s, the loop is passed at once.
engine::Routine SplashManager::ShowDisclaimer() {
    while (waitingForPermission_ || loadingOperation_ == nullptr)
        co_await engine::NextFrame{};
    loadingOperation_->SetAllowSceneActivation(true);
}

void SplashManager::OnBackPressed() {
    Quit();
}

// An event whose sound is null stays silent, and the animation goes on.
void SplashManager::PlaySound(const std::shared_ptr<SoundFxData>& sound) {
    if (sound)
        sound->Play(sound->Clip, 0.0f);
}

void SplashManager::OnStartShowingKorvellLogo() {
    PlaySound(transitionSoundFx1);
}

void SplashManager::OnKorvellLogoHalfShown() {
    PlaySound(showKLLogoSoundFx);
}

void SplashManager::OnKorvellLogoTotallyShown() {
    PlaySound(transitionSoundFx2);
}

void SplashManager::OnKorvellLogoHidden() {
    PlaySound(showSponsorsSoundFx);
}

void SplashManager::OnDunmarrowStarShown() {
    PlaySound(showStarSoundFx);
}

void SplashManager::OnDunmarrowNameShown() {
    PlaySound(showDMNameSoundFx);
}

void SplashManager::OnAnimationDone() {
    StartRoutine(ShowDisclaimer());
}

} // namespace game
