#pragma once
// The rating popup: the hearts view first; few hearts swap it for the feedback form, which then
// stays until the map is loaded again. Any way out closes the popup and tells the map.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "frontend/rating/IFeedbackViewManagerListener.h"
#include "frontend/rating/IHeartsViewManagerListener.h"

namespace game {

class FeedbackViewManager;
class HeartsViewManager;
class IRateUsViewManagerListener;

class RateUsViewManager : public engine::Component,
                          public IHeartsViewManagerListener,
                          public IFeedbackViewManagerListener {
public:
    static constexpr const char* TAG = "RateUsViewManager";

    /// Set in the scene, children of the popup.
    engine::Handle<HeartsViewManager> HeartsView;
    engine::Handle<FeedbackViewManager> FeedbackView;
    IRateUsViewManagerListener* Listener = nullptr;

    void OnStart() override;

    void OnFewHeartsGiven(int heartsCount) override;
    void OnManyHeartsGiven() override { Close(); }
    void OnRateCancelled() override { Close(); }
    void OnFeedbackMailSent() override { Close(); }
    void OnFeedbackCancelled() override { Close(); }

    void ShowFeedbackForm(int heartsCount);
    void Close();
    /// The back key takes the way out of the view shown, as its button does: the later button on
    /// the hearts, cancel on the feedback form.
    void OnBackPressed();
};

} // namespace game
