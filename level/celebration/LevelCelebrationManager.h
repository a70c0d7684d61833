#pragma once
// The won level's ceremony: the won-level interface slides in, nails fly, a counter runs the score
// up from zero while the rewards gauge fills; at each medal threshold the world slows to a tenth
// while the medal flies to its slot, a wave of citizens arrives and the screen shakes; at the final
// score the banner with its ribbon drops in and one swipe across the ribbon cuts it. Then the
// listener is told. The skip button and the back key end it at once.
//
// Sections: scene fields; the level's calls; the counter; medals; the banner and the ribbon.
//
// Scene set-up (CelebrationTemplates builds it): every field before PrepareForLevelReview; the
// counter panel holds a MachineScoreView among its children and an ActivableItem; the fabric has
// an Image, an Animator with the flag "inaugurated" and a RectTransform that the swipe must cross.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "frame/records/LevelReward.h"
#include "frame/touch/IPreciseSwipeHandlerListener.h"
#include "frame/touch/ISwipeDetectorListener.h"
#include "level/celebration/CelebrationPeopleManager.h"
#include "level/celebration/ILevelCelebrationManagerListener.h"
#include "level/celebration/IRewardsMedalListener.h"
#include "level/celebration/RewardsGaugeView.h"
#include "level/controls/IMachineScoreViewListener.h"
#include "level/controls/MachineScoreView.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class ParticleSystem;
} // namespace engine

namespace game {

class CelebrationPeopleManager;
class MachineInterfaceViewManager;
class MachineScoreView;
class AnimatedButton;
class PreciseSwipeHandler;
class RewardsGaugeView;
class RewardsMedal;
class ScreenShake;
class SoundFxData;
class SwipeDetector;

class LevelCelebrationManager : public engine::Component,
                                public IRewardsMedalListener,
                                public ISwipeDetectorListener,
                                public IPreciseSwipeHandlerListener,
                                public IMachineScoreViewListener {
public:
    static constexpr const char* TAG = "LevelCelebrationManager";
    static constexpr const char* INAUGURATED_FLAG = "inaugurated";
    static constexpr float TIME_PAUSE_FACTOR = 0.1f;

    // Set in the scene.
    engine::Handle<engine::GameObject> SwipeDetectorGameObject;
    engine::Handle<engine::GameObject> MachineInterfaceViewGameObject;
    engine::Handle<engine::GameObject> InterfaceWonLevelGameObject;
    engine::Handle<engine::GameObject> InterfaceWonLevelCounterGameObject;
    engine::Handle<engine::GameObject> InterfaceWonLevelBannerGameObject;
    engine::Handle<engine::GameObject> InterfaceWonLevelBannerFabricGameObject;
    engine::Handle<engine::GameObject> ScissorsImage;
    /// The arm button that ends the ceremony; it swings in when the review starts.
    engine::Handle<AnimatedButton> SkipButton;
    engine::Handle<engine::GameObject> SolidityGaugeGameObject;
    engine::Handle<engine::GameObject> RewardsGaugeGameObject;
    engine::Handle<engine::GameObject> RewardsContainerGameObject;
    engine::Handle<engine::GameObject> BronzeMedalGameObject;
    engine::Handle<engine::GameObject> SilverMedalGameObject;
    engine::Handle<engine::GameObject> GoldMedalGameObject;
    engine::Handle<engine::GameObject> PeopleContainerGameObject;
    engine::Handle<engine::GameObject> NailsFxGameObject;
    /// Bronze, silver, gold.
    std::vector<engine::Handle<engine::GameObject>> NailsStacksGameObject;
    float ScoreIncreaseToGoldTotalDuration = 8.0f;
    float NailsArrivalDuration = 1.0f;
    engine::Ease NailsArrivalEase = engine::Ease::OutQuart;
    float ShowBannerBaseDuration = 0.25f;
    engine::Ease ShowBannerBaseEase = engine::Ease::OutBack;
    float BannerFabricFadeInDuration = 1.5f;
    engine::Ease BannerFabricFadeInEase = engine::Ease::OutQuart;
    float ShowHandDelay = 2.0f;
    float DelayBeforeClosingDone = 1.0f;

    LevelCelebrationManager();
    ~LevelCelebrationManager() override;

    /// Finds its components, loads its sounds, becomes the counter's listener.
    void OnCreate() override;
    void OnDestroy() override;

    // The level's calls.
    void SetListener(ILevelCelebrationManagerListener* newListener) { listener = newListener; }
    /// An empty list is logged and ends the ceremony at once (the listener is told).
    void PrepareForLevelReview(const std::vector<LevelReward>& rewards, int score);
    void ShowWonLevel();
    void OnSkipButtonClicked();
    void StopCelebration();
    void OnBackPressed();

    // IMachineScoreViewListener, IRewardsMedalListener.
    void OnTargetScoreReached(int score) override;
    void OnScoreUpdated(int score) override;
    void OnMedalReachedSlot() override;
    // ISwipeDetectorListener, IPreciseSwipeHandlerListener.
    void OnSwipeStartDetected(engine::Vec2 position) override;
    void OnSwipeMoveDetected(engine::Vec2 currentPosition, engine::Vec2 orientedVector) override;
    void OnSwipeEndDetected(engine::Vec2 orientedVector) override;
    void OnPreciseSwipeInProgress(const std::vector<engine::Vec2>& positions,
                                  engine::Vec2 direction) override;

    // What tests and the level look at.
    bool IsInaugurated() const { return isInaugurated; }
    bool IsCelebrationDone() const { return celebrationDone; }
    const std::vector<LevelReward>& RewardsToWin() const { return rewardsToWin; }
    MachineScoreView* machineScoreView() const { return machineScoreView_.Get(); }
    RewardsGaugeView* rewardsGaugeView() const { return rewardsGaugeView_.Get(); }
    CelebrationPeopleManager* peopleManager() const { return peopleManager_.Get(); }
    int MedalsShown() const { return medalsShown; }
    bool IsBannerShown() const { return bannerShown; }
    /// The banner is up and the swipe detector listens for the cut.
    bool IsWaitingForTheCut() const { return listeningToSwipes && !isInaugurated; }

private:
    void FindComponents();
    void ShowReviewInterface();
    void StartCounter();
    void ShowNailsStack(const LevelReward& reward);
    void RewardWon(LevelReward reward);
    RewardsMedal* MedalOf(LevelRewardType type) const;
    std::shared_ptr<SoundFxData> MedalSoundOf(LevelRewardType type) const;
    void ShowBanner();
    void Inaugurate();
    void SetSwipeDetectorEnabled(bool enabled);
    void StopSounds();
    engine::Routine PlayReviewSounds(float duration);
    engine::Routine EndCounting();
    engine::Routine ShowScissorsAfterDelay();
    engine::Routine ReportInaugurationDone();

    bool found = false;
    engine::Handle<MachineInterfaceViewManager> machineInterfaceViewManager;
    engine::Handle<SwipeDetector> swipeDetector;
    std::unique_ptr<PreciseSwipeHandler> preciseSwipeHandler;
    engine::Handle<RewardsGaugeView> rewardsGaugeView_;
    engine::Handle<MachineScoreView> machineScoreView_;
    engine::Handle<engine::ParticleSystem> NailsParticleSystem;
    engine::Handle<CelebrationPeopleManager> peopleManager_;
    engine::Handle<ScreenShake> screenShake;
    ILevelCelebrationManagerListener* listener = nullptr;
    std::vector<LevelReward> rewardsToWin;
    int levelScore = 0;
    float scoreIncreaseDurationFactor = 0.0f;
    float nailsStackThreshold = 0.0f;
    float timePauseFactor = TIME_PAUSE_FACTOR;
    bool isInaugurated = false;
    bool celebrationDone = false;
    bool listeningToSwipes = false;
    bool bannerShown = false;
    int medalsShown = 0;
    std::shared_ptr<engine::Tween> lastNailStackScaleUpTween;

    std::shared_ptr<SoundFxData> ribbonCutSoundFx;
    std::shared_ptr<SoundFxData> scoreReviewSoundFx[3];
    std::shared_ptr<SoundFxData> nailsThrownSoundFx;
    std::shared_ptr<SoundFxData> medalShownGoldSoundFx;
    std::shared_ptr<SoundFxData> medalShownSilverSoundFx;
    std::shared_ptr<SoundFxData> medalShownBronzeSoundFx;
};

} // namespace game
