#pragma once
// Controller of the build's first scene. While the logo animation plays (SplashAnimation calls the
// six sound operations and OnAnimationDone), it starts the crash-report switch and the analytics
// start-up check and waits for it, takes the session manager, starts the preload of the addressable
// locations, in the research edition obtains the storage permission, preloads "DisclaimerScene"
// with activation held and creates the session. The animation's end lets the disclaimer take over.

#include "engine/core/AsyncOperation.h"
#include "engine/core/Routine.h"
#include "frame/scenes/SceneBase.h"

#include <memory>

namespace game {

class ISessionManager;
class SoundFxData;

class SplashManager : public SceneBase {
public:
    static constexpr const char* TAG = "SplashManager";
    static constexpr const char* STORAGE_PERMISSION = "android.permission.WRITE_EXTERNAL_STORAGE";
    /// Seconds before the research edition looks at the permission.
    static constexpr float PERMISSION_DELAY = 0.2f;

    void OnCreate() override;
    void OnStart() override;
    void OnFocusChanged(bool hasFocus) override;
    bool HasDoor() override { return false; }
    void OnBackPressed() override;

    // Called by the splash animation's events.
    void OnStartShowingKorvellLogo();
    void OnKorvellLogoHalfShown();
    void OnKorvellLogoTotallyShown();
    void OnKorvellLogoHidden();
    void OnDunmarrowStarShown();
    void OnDunmarrowNameShown();
    void OnAnimationDone();

    void LoadDisclaimerAndWait();

    bool waitingForPermission() const { return waitingForPermission_; }
    const std::shared_ptr<engine::AsyncOperation>& loadingOperation() const { return loadingOperation_; }

private:
    engine::Routine Init();
    engine::Routine RequestStorageWritePermission();
    engine::Routine ShowDisclaimer();
    /// The permission's answer, from the platform's result or from the focus regain: the first one
    /// of a request counts.
    void OnPermissionAnswer(bool granted);
    void GoOnWithPermission();
    static void PlaySound(const std::shared_ptr<SoundFxData>& sound);

    bool waitingForPermission_ = false;
    std::shared_ptr<engine::AsyncOperation> loadingOperation_;
    ISessionManager* sessionManager = nullptr;
    std::shared_ptr<SoundFxData> transitionSoundFx1;
    std::shared_ptr<SoundFxData> showKLLogoSoundFx;
    std::shared_ptr<SoundFxData> transitionSoundFx2;
    std::shared_ptr<SoundFxData> showSponsorsSoundFx;
    std::shared_ptr<SoundFxData> showStarSoundFx;
    std::shared_ptr<SoundFxData> showDMNameSoundFx;
};

} // namespace game
