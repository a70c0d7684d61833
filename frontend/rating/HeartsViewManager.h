#pragma once
// The rating popup's first view: five hearts (all lit at first), a don't-ask-again checkbox, and
// the validate and later buttons. Four or five hearts ask the store for a review; fewer open the
// feedback form.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

#include <string>
#include <vector>

namespace engine {
class Image;
}

namespace game {

class AnimatedButton;
class IHeartsViewManagerListener;
class LocalizedTextMesh;

class HeartsViewManager : public engine::Component {
public:
    static constexpr const char* TAG = "HeartsViewManager";
    static constexpr int MIN_HEARTS_FOR_STORES = 4;
    static constexpr const char* HEART_ON = "UI/HeartOn";
    static constexpr const char* HEART_OFF = "UI/HeartOff";
    static constexpr const char* CHECKBOX_ON = "UI/CheckboxOn";
    static constexpr const char* CHECKBOX_OFF = "UI/CheckboxOff";
    static constexpr const char* LATER_TEXT = "RateUsLater";
    static constexpr const char* CLOSE_TEXT = "RateUsClose";
    static constexpr const char* THANKS_TEXT = "ThankYou";
    /// Seconds the thanks stays at least before the popup closes after a review.
    static constexpr float MIN_THANKS_DURATION = 0.5f;

    /// Set in the scene.
    engine::Handle<AnimatedButton> ValidateButton;
    engine::Handle<AnimatedButton> LaterButton;
    engine::Handle<LocalizedTextMesh> ValidateButtonText;
    engine::Handle<LocalizedTextMesh> LaterButtonText;
    engine::Handle<engine::Image> DontAskAgainCheckbox;
    /// The five hearts in order.
    std::vector<engine::Handle<engine::Image>> Hearts;
    IHeartsViewManagerListener* Listener = nullptr;

    void OnStart() override;

    void OnHeartClicked(int index);
    void OnDontAskAgainToggleClicked();
    void OnValidateButtonClicked();
    void OnCloseButtonClicked();

    int heartsCount() const { return heartsCount_; }
    bool isDontAskAgainToggleOn() const { return isDontAskAgainToggleOn_; }

private:
    engine::Routine Review();
    static void ShowSprite(engine::Handle<engine::Image> image, const std::string& key);

    int heartsCount_ = 5;
    bool isDontAskAgainToggleOn_ = false;
};

} // namespace game
