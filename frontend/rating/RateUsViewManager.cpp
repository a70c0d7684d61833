/*
 * Switches the rating popup between its two views and closes it. On start it makes itself the
 * listener of both views, so their reports arrive here: few hearts open the feedback form, the
 * other reports lead to Close.
 */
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
    // The listener is told first, while the popup is still active.
    if (Listener != nullptr)
        Listener->OnRateUsViewClosed();
    gameObject().SetActive(false);
}

void RateUsViewManager::OnBackPressed() {
    if (FeedbackViewManager* feedback = FeedbackView.Get();
        feedback != nullptr && feedback->gameObject().activeSelf())
        feedback->OnCancelButtonClicked();
    else if (HeartsViewManager* hearts = HeartsView.Get())
        hearts->OnCloseButtonClicked();
    // A view not yet linked to the popup (the key on its first frame) still lets it close.
    if (gameObject().activeSelf())
        Close();
}

} // namespace game
