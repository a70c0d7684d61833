/*
 * Adds training, overheat and the end-of-level screens to the shared controls. Pause, resume and
 * leave reach the training first and then the base class, while the training's end, a full
 * overheat and a finished defeat filter go out through the in-game listener. Defeat runs as a
 * chain: load the sprite, fade the filter in, wait, then report that the score can be shown. The
 * recap slides in on request and calls back here to leave or restart. Work that finishes later
 * goes through handles, because the controls or the recap may be gone by then.
 */
#include "level/controls/InGameControlsManager.h"

#include "engine/assets/AddressableOperation.h"
#include "engine/assets/Addressables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "frame/assets/AssetReferenceLoader.h"
#include "frame/cameras/ViewportUtils.h"
#include "frame/core/LogManager.h"
#include "frame/fx/FadeUtils.h"
#include "frame/records/LevelDescription.h"
#include "level/controls/IInGameControlsListener.h"
#include "level/progression/ScoreRecapView.h"
#include "rhythm/music/DoubleSourceAudioManager.h"
#include "rhythm/scoring/OverheatScoreHelper.h"
#include "rhythm/training/TrainingManager.h"

namespace game {
namespace {

// The action is taken by value, so the routine keeps its own copy while it is suspended; a
// reference could dangle by the time the wait is over.
engine::Routine WaitThen(float seconds, std::function<void()> action) {
    co_await engine::WaitForSeconds{seconds};
    action();
}

} // namespace

InGameControlsManager::InGameControlsManager() = default;
InGameControlsManager::~InGameControlsManager() = default;

// Looks up both components once, from the objects linked in the scene. An object that is not
// linked leaves its handle empty, which is why every later use checks the result of Get().
void InGameControlsManager::OnCreate() {
    AbstractControlsManager::OnCreate();
    if (engine::GameObject* go = TrainingManagerGameObject.Get())
        trainingManager_ = go->GetComponent<TrainingManager>();
    if (engine::GameObject* go = ScoreRecapGameObject.Get())
        scoreRecapView_ = go->GetComponent<ScoreRecapView>();
}

void InGameControlsManager::OnStart() {
    AbstractControlsManager::OnStart();
    StartGame();
}

// Each call makes a new helper, so the overheat count starts afresh. The base class goes first,
// and an endless level then has its starting score checked against the maximum straight away.
void InGameControlsManager::InitGameComponents() {
    AbstractControlsManager::InitGameComponents();
    overheatScoreHelper_ = std::make_unique<OverheatScoreHelper>();
    const auto& description = playableConfig().PlayableDescription;
    if (description != nullptr && description->PlayIndefinitely)
        UpdateOverheatScoreObject(overheatScoreHelper_->CurrentScore());
}

void InGameControlsManager::PauseGame() {
    if (TrainingManager* training = trainingManager_.Get())
        training->Pause();
    AbstractControlsManager::PauseGame();
}

void InGameControlsManager::ResumeGame() {
    if (TrainingManager* training = trainingManager_.Get())
        training->Resume();
    AbstractControlsManager::ResumeGame();
}

void InGameControlsManager::LeaveGame() {
    if (TrainingManager* training = trainingManager_.Get())
        training->Leave();
    AbstractControlsManager::LeaveGame();
}

// Without a level description the tempo and measure are passed as 0. The cast gives null when the
// audio manager is not a double-source one, so the training can receive a null there.
void InGameControlsManager::InitTrainingManager(float touchLatency) {
    TrainingManager* training = trainingManager_.Get();
    if (training == nullptr)
        return;
    const auto& description = playableConfig().PlayableDescription;
    const int bpm = description != nullptr ? description->RhythmConfig.BeatsPerMinute : 0;
    const int measure = description != nullptr ? description->RhythmConfig.MeasureDurationInBeats : 0;
    training->Init(bpm, measure, touchLatency, dynamic_cast<DoubleSourceAudioManager*>(audioManager()), this);
}

void InGameControlsManager::StartTraining() {
    if (TrainingManager* training = trainingManager_.Get())
        training->StartTraining();
}

// Disables only the training component; its game object stays active.
void InGameControlsManager::StopTraining() {
    if (TrainingManager* training = trainingManager_.Get())
        training->SetEnabled(false);
}

// The training is switched off before the listener hears of it, so whatever the listener starts in
// response does not run alongside it.
void InGameControlsManager::OnTrainingFinished() {
    StopTraining();
    if (IInGameControlsListener* inGame = GetListener())
        inGame->OnTrainingFinished();
}

void InGameControlsManager::IncreaseOverheat(int points) {
    // Only endless levels overheat: a timed level must never end by it.
    const auto& description = playableConfig().PlayableDescription;
    // The helper exists only once InitGameComponents has run; points that come earlier are
    // dropped.
    if (!overheatScoreHelper_ || description == nullptr || !description->PlayIndefinitely)
        return;
    overheatScoreHelper_->IncreaseOverheat(points);
    UpdateOverheatScoreObject(overheatScoreHelper_->CurrentScore());
}

void InGameControlsManager::DecreaseOverheat(int points) {
    const auto& description = playableConfig().PlayableDescription;
    if (!overheatScoreHelper_ || description == nullptr || !description->PlayIndefinitely)
        return;
    overheatScoreHelper_->DecreaseOverheat(points);
    UpdateOverheatScoreObject(overheatScoreHelper_->CurrentScore());
}

// Does nothing below the maximum: if that were 100, a score of 99 would return and 100 would be
// reported. Nothing remembers an earlier report, so each further update at the maximum tells the
// listener again.
void InGameControlsManager::UpdateOverheatScoreObject(int score) {
    if (!overheatScoreHelper_ || score < overheatScoreHelper_->MaximumScore())
        return;
    logManager.LogInfo(TAG, "Maximum overheat was reached");
    if (IInGameControlsListener* inGame = GetListener())
        inGame->OnMaximumOverheatReached();
}

// Null when no listener is set or when it is one that knows only the base interface, so callers
// must check before using it.
IInGameControlsListener* InGameControlsManager::GetListener() const {
    return dynamic_cast<IInGameControlsListener*>(listener());
}

void InGameControlsManager::ShowLostLevel() {
    // A filter that cannot be loaded must not hold the level on its defeat for ever: it is then
    // faded in without its sprite.
    if (!lostLevelFilterAssetReference.RuntimeKeyIsValid()) {
        logManager.LogError(TAG, "no lost-level filter sprite set");
        FadeInLostLevelFilter(nullptr);
        return;
    }
    // The load can complete after these controls are destroyed; the handle then gives null and the
    // result is ignored.
    engine::Handle<InGameControlsManager> self(this);
    auto operation = engine::Addressables::LoadAssetAsync(lostLevelFilterAssetReference.RuntimeKey());
    operation->Completed([self](engine::AddressableOperation& done) {
        InGameControlsManager* controls = self.Get();
        if (controls == nullptr)
            return;
        if (!done.succeeded()) {
            engine::Log::Error(AssetReferenceLoader::TAG,
                               std::string(AssetReferenceLoader::ASSET_FAILURE) +
                                   controls->lostLevelFilterAssetReference.ToString() + " " + done.error());
            controls->FadeInLostLevelFilter(nullptr);
            return;
        }
        // The path belongs to the operation's asset. Passing its address is enough because the
        // sprite is set during this call and the pointer is not kept for the fade.
        controls->FadeInLostLevelFilter(&done.asset().path);
    });
}

void InGameControlsManager::FadeInLostLevelFilter(const std::string* spritePath) {
    engine::GameObject* filter = LostLevelFilterGameObject.Get();
    engine::Image* image = filter != nullptr ? filter->GetComponent<engine::Image>() : nullptr;
    engine::Handle<InGameControlsManager> self(this);
    // Shared by both ways out, at once without an image or after the fade and wait. It looks the
    // controls up again when it runs, as they may have gone during the delay.
    auto ready = [self] {
        if (InGameControlsManager* controls = self.Get())
            if (IInGameControlsListener* inGame = controls->GetListener())
                inGame->OnReadyToShowScore();
    };
    if (image == nullptr) {
        logManager.LogError(TAG, "no lost-level filter image: the score is shown at once");
        ready();
        return;
    }
    filter->SetActive(true);
    if (spritePath != nullptr)
        image->SetSprite(*spritePath);
    FadeUtils::FadeImageIn(*image, LOST_LEVEL_FILTER_FADE_DURATION, LOST_LEVEL_FILTER_ALPHA,
                           engine::Ease::OutQuart, [self, ready] {
                               if (InGameControlsManager* controls = self.Get())
                                   controls->StartRoutine(WaitThen(LOST_LEVEL_WAIT, ready));
                           });
}

void InGameControlsManager::ShowScoreRecap(bool won, bool showMedals, bool isHardMode) {
    ScoreRecapView* recap = scoreRecapView_.Get();
    engine::GameObject* recapObject = ScoreRecapGameObject.Get();
    if (recap == nullptr || recapObject == nullptr) {
        logManager.LogError(TAG, "no score recap to show");
        return;
    }
    static const LevelDescription noDescription;
    static const std::vector<LevelReward> noRewards;
    // Null both when there is no description and when it is of another kind than a level's; the
    // empty one is used in either case.
    const auto* description =
        dynamic_cast<const LevelDescription*>(playableConfig().PlayableDescription.get());
    const auto& gameplay = playableConfig().GamePlayConfig;
    const std::vector<LevelReward>& rewards =
        gameplay != nullptr && gameplay->LevelRewards ? *gameplay->LevelRewards : noRewards;
    // The recap gets its data before its object is activated and enabled, so it never appears with
    // unset content. Passing the controls lets it call OnLeaveLevel and OnRestartLevel.
    recap->ConfigureLevel(won, showMedals, CurrentLevelScore,
                          description != nullptr ? *description : noDescription, rewards, isHardMode, this);
    recapObject->SetActive(true);
    recap->SetEnabled(true);
    engine::Handle<ScoreRecapView> view(recap);
    // Slides the recap up to local height 0; the rewards and rank begin only once it has arrived.
    engine::Tweens::MoveLocalY(recapObject->transform(), 0.0f, ShowScoreRecapDuration)
        ->SetEase(ShowScoreRecapEase)
        ->OnComplete([view] {
            if (ScoreRecapView* v = view.Get())
                v->ShowPerformanceRewardsAndRank();
        });
}

// The callback runs once the slide is over, or immediately when there is no recap object, so a
// caller waiting on it is not left hanging. An empty callback is allowed.
void InGameControlsManager::HideScoreRecap(std::function<void()> callback) {
    engine::GameObject* recapObject = ScoreRecapGameObject.Get();
    if (recapObject == nullptr) {
        if (callback)
            callback();
        return;
    }
    // One full screen height below the resting place at 0: a camera view 10 units high gives a
    // target of -10.
    const float y = -ViewportUtils::GetCameraScreenSize().y;
    auto tween = engine::Tweens::MoveLocalY(recapObject->transform(), y, HideScoreScreenDuration)
                     ->SetEase(HideScoreScreenEase);
    if (callback)
        tween->OnComplete(std::move(callback));
}

// Leaving does not wait for the slide: the empty callback means both start together.
// OnRestartLevel works the same way.
void InGameControlsManager::OnLeaveLevel() {
    HideScoreRecap({});
    LeaveGame();
}

void InGameControlsManager::OnRestartLevel() {
    HideScoreRecap({});
    RestartGame();
}

} // namespace game
