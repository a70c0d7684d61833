/*
 * Runs the won-level ceremony as a chain of callbacks and routines. PrepareForLevelReview stores
 * the rewards and the score and must come before ShowWonLevel, which brings in the interface and
 * starts the counter. The counter runs in legs, each ending at the next reward's value or at the
 * level's score; a medal slows time, and its landing starts the next leg. The final score leads
 * through EndCounting to the banner, the swipe and the listener. These steps share
 * celebrationDone: once it is set, late reports start no new leg.
 */
#include "level/celebration/LevelCelebrationManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frame/cameras/MainCameraHolder.h"
#include "frame/cameras/ScreenShake.h"
#include "frame/touch/PreciseSwipeHandler.h"
#include "frame/touch/SwipeDetector.h"
#include "frame/widgets/AnimatedButton.h"
#include "level/celebration/CelebrationPeopleManager.h"
#include "level/celebration/RewardsGaugeView.h"
#include "level/celebration/RewardsMedal.h"
#include "level/controls/ActivableItem.h"
#include "level/controls/MachineInterfaceViewManager.h"
#include "level/controls/MachineScoreView.h"
#include "level/progression/LevelRewardsHelper.h"
#include "rhythm/sfx/SoundFxData.h"

#include <algorithm>

namespace game {
namespace {

/// How much each review sound's pitch rises per play: a half for the first (as intended, not a
/// twentieth), then small steps.
constexpr float REVIEW_PITCH_STEPS[3] = {0.5f, 0.037f, 0.025f};
constexpr float REVIEW_WAIT_MIN = 0.03f;
constexpr float REVIEW_WAIT_MAX = 0.1f;
constexpr float BANNER_START_HEIGHT_SCALE = 0.8f;

// Gives null both for an empty handle and for an object without the component, so callers need a
// single check and optional scene parts may be left out.
template <class T> T* ComponentOf(const engine::Handle<engine::GameObject>& object) {
    engine::GameObject* o = object.Get();
    return o != nullptr ? o->GetComponent<T>() : nullptr;
}

} // namespace

// Defined here rather than in the header because the unique_ptr member needs the full
// PreciseSwipeHandler type, which the header only forward-declares.
LevelCelebrationManager::LevelCelebrationManager() = default;
LevelCelebrationManager::~LevelCelebrationManager() = default;

// ---- the level's calls -----------------------------------------------------------------------

void LevelCelebrationManager::OnCreate() {
    FindComponents();
}

void LevelCelebrationManager::FindComponents() {
    // The scene links may come after creation (the level links its own frame and detector), so the
    // look-ups run again before the ceremony; the sounds are loaded once.
    machineInterfaceViewManager = ComponentOf<MachineInterfaceViewManager>(MachineInterfaceViewGameObject);
    swipeDetector = ComponentOf<SwipeDetector>(SwipeDetectorGameObject);
    // Made once and kept across repeated look-ups. It gets this object as its listener and reports
    // back through OnPreciseSwipeInProgress.
    if (!preciseSwipeHandler)
        preciseSwipeHandler = std::make_unique<PreciseSwipeHandler>(this);
    rewardsGaugeView_ = ComponentOf<RewardsGaugeView>(RewardsGaugeGameObject);
    if (engine::GameObject* counter = InterfaceWonLevelCounterGameObject.Get())
        machineScoreView_ = counter->GetComponentInChildren<MachineScoreView>(true);
    if (MachineScoreView* counter = machineScoreView_.Get())
        counter->SetListener(this);
    if (engine::GameObject* nails = NailsFxGameObject.Get())
        NailsParticleSystem = nails->GetComponentInChildren<engine::ParticleSystem>(true);
    if (engine::GameObject* people = PeopleContainerGameObject.Get())
        peopleManager_ = people->GetComponentInChildren<CelebrationPeopleManager>(true);
    if (engine::Camera* camera = MainCameraHolder::Instance().MainCamera())
        screenShake = camera->GetComponent<ScreenShake>();
    // Everything above may run many times; the sound copies below are loaded on the first pass
    // only, which also keeps the pitch that PlayReviewSounds has raised.
    if (found)
        return;
    found = true;
    ribbonCutSoundFx = SoundFxData::LoadCopy("FX/Scripted/RibbonCut");
    for (auto& copy : scoreReviewSoundFx)
        copy = SoundFxData::LoadCopy("FX/Scripted/ScoreReview");
    nailsThrownSoundFx = SoundFxData::LoadCopy("FX/Scripted/NailsThrown");
    medalShownGoldSoundFx = SoundFxData::LoadCopy("FX/Scripted/MedalShownGold");
    medalShownSilverSoundFx = SoundFxData::LoadCopy("FX/Scripted/MedalShownSilver");
    medalShownBronzeSoundFx = SoundFxData::LoadCopy("FX/Scripted/MedalShownBronze");
}

// The counter and the swipe detector were both given a pointer to this object, so it has to be
// withdrawn from them before the object goes away.
void LevelCelebrationManager::OnDestroy() {
    if (MachineScoreView* counter = machineScoreView_.Get())
        counter->SetListener(nullptr);
    SetSwipeDetectorEnabled(false);
}

void LevelCelebrationManager::PrepareForLevelReview(const std::vector<LevelReward>& rewards, int score) {
    FindComponents();
    // The last reward's value is the divisor below, so zero is refused along with an empty list.
    // Setting celebrationDone turns a later ShowWonLevel into a no-op.
    if (rewards.empty() || rewards.back().Value <= 0) {
        engine::Log::Error(TAG, "PrepareForLevelReview: the level gives no rewards to count to; the "
                                "ceremony ends at once");
        celebrationDone = true;
        if (listener != nullptr)
            listener->OnInaugurationDone();
        return;
    }
    // The list must rise in Value: the front is treated as the next threshold and the back as the
    // top of the scale. Entries are removed from the front as the count passes them.
    rewardsToWin = rewards;
    levelScore = score;
    // Seconds per point, shared by all legs so that the counter keeps one speed. With a last
    // reward of 4000 and the default 8 seconds this is 0.002, so a leg of 1000 points takes 2
    // seconds.
    scoreIncreaseDurationFactor = ScoreIncreaseToGoldTotalDuration / static_cast<float>(rewards.back().Value);
    if (SwipeDetector* detector = swipeDetector.Get())
        detector->SetEnabled(false);
    if (MachineInterfaceViewManager* frame = machineInterfaceViewManager.Get())
        frame->ShiftTopInterfaceUp();
    if (CelebrationPeopleManager* people = peopleManager_.Get())
        people->ShowPeople();
}

void LevelCelebrationManager::ShowWonLevel() {
    if (celebrationDone)
        return;
    if (nailsThrownSoundFx)
        nailsThrownSoundFx->Play();
    if (engine::ParticleSystem* nails = NailsParticleSystem.Get())
        nails->Play();
    ShowReviewInterface();
    if (AnimatedButton* skip = SkipButton.Get())
        skip->Show();
}

// Slides the panel in and hands over to StartCounter. The panel's current local height is taken as
// its resting place, so it must already stand there when this is called.
void LevelCelebrationManager::ShowReviewInterface() {
    if (engine::GameObject* wonInterface = InterfaceWonLevelGameObject.Get()) {
        engine::Transform& t = wonInterface->transform();
        const float targetY = t.localPosition().y;
        // Off the top by a screen's height, in the canvas's units.
        auto* rect = wonInterface->GetComponent<engine::RectTransform>();
        const float height = rect != nullptr ? rect->rect().height : 1920.0f;
        engine::Vec3 p = t.localPosition();
        // Moved out of view before it is activated, so that it does not appear at its resting
        // place first.
        t.SetLocalPosition({p.x, targetY + height, p.z});
        wonInterface->SetActive(true);
        MachineInterfaceViewManager* frame = machineInterfaceViewManager.Get();
        const float duration = frame != nullptr ? frame->ShowInterfaceDuration : 1.0f;
        const engine::Ease ease = frame != nullptr ? frame->ShowTopInterfaceEase : engine::Ease::OutBack;
        engine::Tweens::MoveLocalY(t, targetY, duration)->SetEase(ease);
    }
    if (ActivableItem* item = ComponentOf<ActivableItem>(InterfaceWonLevelCounterGameObject))
        item->SetEnabled(true);
    // The callback may come after this component is gone, so it holds a handle and checks it
    // instead of capturing this.
    engine::Handle<LevelCelebrationManager> self(this);
    auto startCounter = [self] {
        if (LevelCelebrationManager* celebration = self.Get())
            celebration->StartCounter();
    };
    // With a frame, counting waits for the callback of its bottom interface; without one it starts
    // at once, so the ceremony still goes on.
    if (MachineInterfaceViewManager* frame = machineInterfaceViewManager.Get())
        frame->ShowBottomInterface(startCounter);
    else
        startCounter();
    if (engine::GameObject* solidity = SolidityGaugeGameObject.Get())
        solidity->SetActive(false);
    if (engine::GameObject* gauge = RewardsGaugeGameObject.Get())
        gauge->SetActive(true);
    if (engine::GameObject* container = RewardsContainerGameObject.Get())
        container->SetActive(true);
    if (RewardsGaugeView* gauge = rewardsGaugeView_.Get())
        gauge->Init(rewardsToWin);
}

// ---- the counter -----------------------------------------------------------------------------

void LevelCelebrationManager::StartCounter() {
    if (celebrationDone)
        return;
    MachineScoreView* counter = machineScoreView_.Get();
    int target = levelScore;
    if (!rewardsToWin.empty())
        target = std::min(target, rewardsToWin.front().Value);
    const int previous = counter != nullptr ? static_cast<int>(counter->GetScore()) : 0;
    const float duration = scoreIncreaseDurationFactor * static_cast<float>(target - previous);
    // Without a counter no report would ever arrive to move the ceremony on, so it ends the way
    // the skip button does, listener included.
    if (counter == nullptr) {
        engine::Log::Error(TAG, "StartCounter: the counter panel has no score view; the ceremony ends");
        OnSkipButtonClicked();
        return;
    }
    StartRoutine(PlayReviewSounds(duration));
    counter->SetScore(target, true, duration);
}

void LevelCelebrationManager::OnScoreUpdated(int score) {
    if (celebrationDone || rewardsToWin.empty())
        return;
    const LevelReward reward = rewardsToWin.front();
    if (score < reward.Value)
        if (RewardsGaugeView* gauge = rewardsGaugeView_.Get())
            gauge->UpdatePoints(score);
    // The threshold starts at 0, so the first point shows the first reward's stack and raises the
    // threshold to that reward's value. With 1000 and 2000, the second stack appears on the first
    // update above 1000, by which time RewardWon has taken the first reward off the list. Each
    // stack is thus started once.
    if (static_cast<float>(score) > nailsStackThreshold) {
        nailsStackThreshold = static_cast<float>(reward.Value);
        ShowNailsStack(reward);
    }
}

void LevelCelebrationManager::ShowNailsStack(const LevelReward& reward) {
    const int index = LevelRewardsHelper::Instance().GetIndexForLevelRewardType(reward.Type);
    if (index < 0 || index >= static_cast<int>(NailsStacksGameObject.size()))
        return;
    engine::GameObject* stack = NailsStacksGameObject[static_cast<size_t>(index)].Get();
    if (stack == nullptr)
        return;
    stack->SetActive(true);
    engine::Transform& t = stack->transform();
    // The scale found here is the one the stack grows back to, so a second call during the tween
    // would take a part-grown size as the full one.
    const engine::Vec3 full = t.localScale();
    t.SetLocalScale({full.x, full.y * 0.5f, full.z});
    lastNailStackScaleUpTween =
        engine::Tweens::Scale(t, full, NailsArrivalDuration)->SetEase(NailsArrivalEase);
    if (auto* image = stack->GetComponent<engine::Image>()) {
        image->SetColor(image->color().WithAlpha(0.0f));
        engine::Tweens::Fade(*image, 1.0f, NailsArrivalDuration)->SetEase(NailsArrivalEase);
    }
}

void LevelCelebrationManager::OnTargetScoreReached(int score) {
    // Once the ceremony is over (counted out, skipped or stopped) no report may start anything.
    if (celebrationDone)
        return;
    // While two or more rewards remain, reaching the front one goes through RewardWon, and the
    // next leg waits for the medal to land. When only the last remains and the score is higher, it
    // is dropped and counting goes on directly: with a last value of 4000 and a score of 5000, one
    // more leg runs from 4000 to 5000.
    if (rewardsToWin.size() >= 2) {
        if (score == rewardsToWin.front().Value) {
            if (CelebrationPeopleManager* people = peopleManager_.Get())
                people->ShowPeople();
            RewardWon(rewardsToWin.front());
        }
    } else if (levelScore > score) {
        if (!rewardsToWin.empty())
            rewardsToWin.erase(rewardsToWin.begin());
        StartCounter();
    }
    // This can follow RewardWon in the same call. With thresholds 1000, 2000 and 4000 and a score
    // of exactly 2000, the medal is still flying when EndCounting starts, which is why that
    // routine waits for normal time.
    if (score == levelScore)
        StartRoutine(EndCounting());
}

// Plays randomly chosen review sounds for about as long as the leg lasts, with waits of 0.03 to
// 0.1 seconds between them. A leg of zero length plays none, since the loop condition fails at
// once.
engine::Routine LevelCelebrationManager::PlayReviewSounds(float duration) {
    const float start = engine::Time::time();
    const float startFrame = engine::Time::deltaTime();
    engine::Random& random = engine::Random::Instance();
    while (engine::Time::time() + engine::Time::deltaTime() < start + startFrame + duration) {
        const int k = random.Range(0, 3);
        if (const auto& sound = scoreReviewSoundFx[k]) {
            sound->Play();
            // Raised after the play, so each copy is first started at its loaded pitch. Nothing
            // here resets it, so the climb carries on from one leg to the next.
            sound->Pitch += REVIEW_PITCH_STEPS[k];
        }
        co_await engine::WaitForSeconds(random.Range(REVIEW_WAIT_MIN, REVIEW_WAIT_MAX));
    }
}

// ---- medals ----------------------------------------------------------------------------------

void LevelCelebrationManager::RewardWon(LevelReward reward) {
    // A copy: the list it comes from loses it first.
    rewardsToWin.erase(rewardsToWin.begin());
    if (RewardsGaugeView* gauge = rewardsGaugeView_.Get())
        gauge->ExplodeReward(reward, timePauseFactor, {});
    if (RewardsMedal* medal = MedalOf(reward.Type)) {
        // Set before the medal is shown, because its landing report is what restores normal time
        // and starts the next leg.
        medal->Listener = this;
        medal->ShowMedal(timePauseFactor, MedalSoundOf(reward.Type));
        ++medalsShown;
    }
    if (nailsThrownSoundFx)
        nailsThrownSoundFx->Stop(0.0f);
    if (RewardsGaugeView* gauge = rewardsGaugeView_.Get())
        gauge->Pause();
    if (engine::ParticleSystem* nails = NailsParticleSystem.Get())
        nails->Pause();
    engine::Time::SetTimeScale(timePauseFactor);
}

// Resumes what RewardWon paused. If the score ended exactly on this threshold, celebrationDone is
// already set: the nails' sound stays off and no new leg starts, and the restored time scale
// releases EndCounting.
void LevelCelebrationManager::OnMedalReachedSlot() {
    if (ScreenShake* shake = screenShake.Get())
        shake->Shake();
    if (nailsThrownSoundFx && !celebrationDone)
        nailsThrownSoundFx->Play();
    if (RewardsGaugeView* gauge = rewardsGaugeView_.Get())
        gauge->Resume();
    if (engine::ParticleSystem* nails = NailsParticleSystem.Get())
        nails->Play();
    engine::Time::SetTimeScale(1.0f);
    if (!celebrationDone)
        StartCounter();
}

RewardsMedal* LevelCelebrationManager::MedalOf(LevelRewardType type) const {
    if (type == LevelRewardType::SILVER)
        return ComponentOf<RewardsMedal>(SilverMedalGameObject);
    if (type == LevelRewardType::BRONZE)
        return ComponentOf<RewardsMedal>(BronzeMedalGameObject);
    // Every type other than silver and bronze ends up here, whereas MedalSoundOf gives a sound for
    // the three named types only.
    return ComponentOf<RewardsMedal>(GoldMedalGameObject);
}

std::shared_ptr<SoundFxData> LevelCelebrationManager::MedalSoundOf(LevelRewardType type) const {
    switch (type) {
    case LevelRewardType::GOLD:
        return medalShownGoldSoundFx;
    case LevelRewardType::SILVER:
        return medalShownSilverSoundFx;
    case LevelRewardType::BRONZE:
        return medalShownBronzeSoundFx;
    default:
        return nullptr;
    }
}

// ---- the end, the banner and the ribbon ------------------------------------------------------

engine::Routine LevelCelebrationManager::EndCounting() {
    // Set before the wait, so that a medal landing meanwhile does not start another leg.
    celebrationDone = true;
    // The exact comparison works because normal speed is set with the literal 1.0f, not reached by
    // arithmetic.
    co_await engine::WaitUntil([] { return engine::Time::timeScale() == 1.0f; });
    if (lastNailStackScaleUpTween && lastNailStackScaleUpTween->IsPlaying())
        lastNailStackScaleUpTween->Kill();
    if (engine::ParticleSystem* nails = NailsParticleSystem.Get())
        nails->Stop();
    if (nailsThrownSoundFx)
        nailsThrownSoundFx->Stop(0.0f);
    ShowBanner();
}

void LevelCelebrationManager::ShowBanner() {
    engine::GameObject* banner = InterfaceWonLevelBannerGameObject.Get();
    if (banner == nullptr) {
        engine::Log::Error(TAG, "no banner to cut: the ceremony ends");
        // The listener is still told, after the same delay as when the ribbon is cut.
        StartRoutine(ReportInaugurationDone());
        return;
    }
    bannerShown = true;
    engine::Transform& t = banner->transform();
    // The banner's scene position is its destination. It starts from the counter's local position,
    // which puts it over the counter when both have the same parent.
    const engine::Vec3 home = t.localPosition();
    const float targetY = home.y;
    engine::GameObject* counter = InterfaceWonLevelCounterGameObject.Get();
    const engine::Vec3 start = counter != nullptr ? counter->transform().localPosition() : home;
    t.SetLocalPosition(start);
    const engine::Vec3 scale = t.localScale();
    t.SetLocalScale({scale.x, BANNER_START_HEIGHT_SCALE, scale.z});
    banner->SetActive(true);
    auto sequence = engine::Tweens::NewSequence();
    sequence->SetTarget(banner);
    sequence->Append(engine::Tweens::Scale(t, {scale.x, 1.0f, scale.z}, ShowBannerBaseDuration * 0.25f));
    if (auto* fabric = ComponentOf<engine::Image>(InterfaceWonLevelBannerFabricGameObject)) {
        fabric->SetColor(fabric->color().WithAlpha(0.0f));
        sequence->Join(
            engine::Tweens::Fade(*fabric, 1.0f, BannerFabricFadeInDuration)->SetEase(BannerFabricFadeInEase));
    }
    // Three quarters of the target's local height, measured from the parent's origin and not from
    // the starting point. With the default base of 0.25 seconds this move takes 0.1875 seconds,
    // and the eased remainder 0.0625.
    sequence->Join(engine::Tweens::MoveLocalY(t, 0.75f * targetY, 0.75f * ShowBannerBaseDuration));
    sequence->Append(
        engine::Tweens::MoveLocalY(t, targetY, 0.25f * ShowBannerBaseDuration)->SetEase(ShowBannerBaseEase));
    engine::Handle<LevelCelebrationManager> self(this);
    // Swipes are listened to only from the end of the sequence, so the ribbon cannot be cut while
    // the banner is still moving.
    sequence->AppendCallback([self] {
        LevelCelebrationManager* celebration = self.Get();
        if (celebration == nullptr)
            return;
        celebration->SetSwipeDetectorEnabled(true);
        celebration->StartRoutine(celebration->ShowScissorsAfterDelay());
    });
}

engine::Routine LevelCelebrationManager::ShowScissorsAfterDelay() {
    co_await engine::WaitForSeconds(ShowHandDelay);
    // Checked after the wait, since the ribbon may have been cut in the meantime and the hint
    // would then appear too late.
    if (!isInaugurated)
        if (engine::GameObject* scissors = ScissorsImage.Get())
            scissors->SetActive(true);
}

void LevelCelebrationManager::SetSwipeDetectorEnabled(bool enabled) {
    SwipeDetector* detector = swipeDetector.Get();
    if (detector == nullptr)
        return;
    detector->SetEnabled(enabled);
    // The flag keeps adding and removing paired, so repeated calls with the same value neither
    // register this object twice nor remove it twice.
    if (enabled && !listeningToSwipes)
        detector->AddListener(this);
    else if (!enabled && listeningToSwipes)
        detector->RemoveListener(this);
    listeningToSwipes = enabled;
}

void LevelCelebrationManager::OnSwipeStartDetected(engine::Vec2 /*position*/) {
    preciseSwipeHandler->HandleDetectedSwipeStart();
}

void LevelCelebrationManager::OnSwipeMoveDetected(engine::Vec2 currentPosition, engine::Vec2 orientedVector) {
    // Raw moves go to the precise handler, which answers with the list of points that
    // OnPreciseSwipeInProgress tests against the ribbon.
    preciseSwipeHandler->HandleDetectedSwipeMove(currentPosition, orientedVector);
}

void LevelCelebrationManager::OnSwipeEndDetected(engine::Vec2 /*orientedVector*/) {}

void LevelCelebrationManager::OnPreciseSwipeInProgress(const std::vector<engine::Vec2>& positions,
                                                       engine::Vec2 /*direction*/) {
    // The ribbon is cut once, by the first point of a swipe that crosses it.
    if (isInaugurated)
        return;
    auto* fabric = ComponentOf<engine::RectTransform>(InterfaceWonLevelBannerFabricGameObject);
    if (fabric == nullptr)
        return;
    for (const engine::Vec2& point : positions) {
        if (fabric->ContainsScreenPoint(point)) {
            Inaugurate();
            SetSwipeDetectorEnabled(false);
            return;
        }
    }
}

// The flag goes up first: it blocks a second cut and keeps a pending ShowScissorsAfterDelay from
// showing the scissors again.
void LevelCelebrationManager::Inaugurate() {
    isInaugurated = true;
    if (ribbonCutSoundFx)
        ribbonCutSoundFx->Play();
    if (engine::GameObject* scissors = ScissorsImage.Get())
        scissors->SetActive(false);
    if (auto* animator = ComponentOf<engine::Animator>(InterfaceWonLevelBannerFabricGameObject))
        animator->SetBool(INAUGURATED_FLAG, true);
    StartRoutine(ReportInaugurationDone());
}

engine::Routine LevelCelebrationManager::ReportInaugurationDone() {
    co_await engine::WaitForSeconds(DelayBeforeClosingDone);
    // Read after the delay, so a listener cleared during the wait is not called.
    if (listener != nullptr)
        listener->OnInaugurationDone();
}

void LevelCelebrationManager::StopSounds() {
    // The list holds pointers to the members, so no shared_ptr is copied, and each may still be
    // null if its sound was not loaded.
    for (const auto* sound : {&ribbonCutSoundFx, &nailsThrownSoundFx, &medalShownGoldSoundFx,
                              &medalShownSilverSoundFx, &medalShownBronzeSoundFx})
        if (*sound)
            (*sound)->Stop(0.0f);
    for (const auto& sound : scoreReviewSoundFx)
        if (sound)
            sound->Stop(0.0f);
}

// Can be called at any stage. The done flag comes first so that late counter, medal or interface
// callbacks start nothing, and the time scale is restored because a medal may be in flight with
// the world slowed.
void LevelCelebrationManager::StopCelebration() {
    celebrationDone = true;
    engine::Time::SetTimeScale(1.0f);
    StopAllRoutines();
    if (CelebrationPeopleManager* people = peopleManager_.Get())
        people->StopArrivals();
    // This takes no target, so it is not limited to the tweens started by the ceremony.
    engine::Tweens::KillAll();
    SetSwipeDetectorEnabled(false);
}

// The listener is told directly, without the closing delay. If the ribbon was already cut,
// StopCelebration has stopped the pending ReportInaugurationDone, so that report does not follow
// as well.
void LevelCelebrationManager::OnSkipButtonClicked() {
    StopSounds();
    StopCelebration();
    if (listener != nullptr)
        listener->OnInaugurationDone();
}

// Unlike the skip button, this path does not call the listener.
void LevelCelebrationManager::OnBackPressed() {
    StopCelebration();
}

} // namespace game
