/*
 * Runs the hearts view of the rating popup: heart and checkbox clicks change state and sprites,
 * and the two ways out act on that state. Validating logs the rating, then hands few hearts to the
 * listener or starts the Review routine, which waits on the store before it reports. Closing
 * reports a cancel instead. Both ways out store the don't-ask-again choice when it is ticked.
 */
#include "frontend/rating/HeartsViewManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/ReviewService.h"
#include "engine/ui/Image.h"
#include "frame/assets/AssetReferenceLoader.h"
#include "frame/assets/SpriteAssetReferenceHelper.h"
#include "frame/saves/RateStateManager.h"
#include "frame/text/LocalizedTextMesh.h"
#include "frame/widgets/AnimatedButton.h"
#include "frontend/rating/IHeartsViewManagerListener.h"
#include "services/AnalyticsManager.h"

#include <memory>

namespace game {

void HeartsViewManager::OnStart() {
    for (AnimatedButton* button : {ValidateButton.Get(), LaterButton.Get()})
        if (button != nullptr) {
            button->gameObject().SetActive(true);
            button->Show();
        }
}

// The handle is copied into the callback and resolved when the callback runs, so an image
// destroyed since the request is skipped.
void HeartsViewManager::ShowSprite(engine::Handle<engine::Image> image, const std::string& key) {
    AssetReferenceLoader::Instance().LoadAssetFromKey(key, [image](const engine::AddressableAsset& sprite) {
        if (engine::Image* target = image.Get())
            SpriteAssetReferenceHelper::Instance().ShowSprite(target, sprite);
    });
}

// The index counts from 0: a click on index 2 gives 3 hearts, lights 0 to 2 and turns 3 and 4 off.
// Every heart is redrawn, so a lower choice also clears the ones above it.
void HeartsViewManager::OnHeartClicked(int index) {
    heartsCount_ = index + 1;
    for (size_t j = 0; j < Hearts.size(); ++j)
        ShowSprite(Hearts[j], static_cast<int>(j) <= index ? HEART_ON : HEART_OFF);
}

void HeartsViewManager::OnDontAskAgainToggleClicked() {
    isDontAskAgainToggleOn_ = !isDontAskAgainToggleOn_;
    // A copy of this click's state: the callback must not read the member, which another click may
    // have changed by then.
    const bool on = isDontAskAgainToggleOn_;
    engine::Handle<engine::Image> checkbox = DontAskAgainCheckbox;
    engine::Handle<LocalizedTextMesh> label = LaterButtonText;
    AssetReferenceLoader::Instance().LoadAssetFromKey(
        on ? CHECKBOX_ON : CHECKBOX_OFF, [checkbox, label, on](const engine::AddressableAsset& sprite) {
            if (engine::Image* target = checkbox.Get())
                SpriteAssetReferenceHelper::Instance().ShowSprite(target, sprite);
            if (LocalizedTextMesh* text = label.Get())
                text->SetText(on ? CLOSE_TEXT : LATER_TEXT);
        });
}

void HeartsViewManager::OnValidateButtonClicked() {
    if (isDontAskAgainToggleOn_)
        RateStateManager::Instance().SaveDoNotAskAgain();
    AnalyticsManager::Instance().LogAppRated(heartsCount_);
    // Three hearts go to the feedback form and four start the store's review; the choice and the
    // rating are already recorded for either path.
    if (heartsCount_ < MIN_HEARTS_FOR_STORES) {
        if (Listener != nullptr)
            Listener->OnFewHeartsGiven(heartsCount_);
        return;
    }
    StartRoutine(Review());
}

void HeartsViewManager::OnCloseButtonClicked() {
    if (Listener != nullptr)
        Listener->OnRateCancelled();
    if (isDontAskAgainToggleOn_)
        RateStateManager::Instance().SaveDoNotAskAgain();
    AnalyticsManager::Instance().LogAppNotRated(isDontAskAgainToggleOn_);
}

engine::Routine HeartsViewManager::Review() {
    const float start = engine::Time::time();
    if (LocalizedTextMesh* text = ValidateButtonText.Get())
        text->SetText(THANKS_TEXT);
    co_await engine::NextFrame{};
    engine::ReviewService& store = engine::ReviewService::Instance();
    // This owner lives in the routine's frame across the wait, which keeps the polled raw pointer
    // valid.
    std::shared_ptr<const engine::ReviewService::Answer> request = store.RequestReviewFlow();
    // Raw pointers in the waits: GCC 12 releases a shared_ptr captured by a co_await temporary twice.
    const engine::ReviewService::Answer* requestAnswer = request.get();
    co_await engine::WaitUntil{[requestAnswer] { return requestAnswer->done; }};
    if (request->failed) {
        engine::Log::Warning(TAG, "The store's review request failed: " + request->error);
        co_return;
    }
    std::shared_ptr<const engine::ReviewService::Answer> launch = store.LaunchReviewFlow();
    const engine::ReviewService::Answer* launchAnswer = launch.get();
    co_await engine::WaitUntil{[launchAnswer] { return launchAnswer->done; }};
    if (launch->failed) {
        engine::Log::Warning(TAG, "The store's review flow failed: " + launch->error);
        co_return;
    }
    // The full duration is waited, not the remainder: a flow that took 0.2 s closes at about 0.7
    // s, one that took 0.5 s or more closes at once.
    if (engine::Time::time() - start < MIN_THANKS_DURATION)
        co_await engine::WaitForSeconds{MIN_THANKS_DURATION};
    if (Listener != nullptr)
        Listener->OnManyHeartsGiven();
}

} // namespace game
