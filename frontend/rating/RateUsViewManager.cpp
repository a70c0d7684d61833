#include "frontend/rating/RateUsViewManager.h"

#include "engine/core/GameObject.h"
#include "frontend/rating/FeedbackViewManager.h"
#include "frontend/rating/HeartsViewManager.h"
#include "frontend/rating/IRateUsViewManagerListener.h"

namespace game {

void RateUsViewManager::OnStart() {
    if (HeartsViewManager* hearts = HeartsView.Get())
        hearts->Listener = this;
    if (FeedbackViewManager* feedback = FeedbackView.Get())
        feedback->Listener = this;
}

void RateUsViewManager::OnFewHeartsGiven(int heartsCount) {
    ShowFeedbackForm(heartsCount);
}

void RateUsViewManager::ShowFeedbackForm(int heartsCount) {
    if (HeartsViewManager* hearts = HeartsView.Get())
        hearts->gameObject().SetActive(false);
    if (FeedbackViewManager* feedback = FeedbackView.Get()) {
        feedback->gameObject().SetActive(true);
        feedback->HeartsCount = heartsCount;
    }
}

void RateUsViewManager::Close() {
    if (Listener != nullptr)
        Listener->OnRateUsViewClosed();
    gameObject().SetActive(false);
}

} // namespace game
