#pragma once
// Hears the narrative tutorial's own control: the skip button.

namespace game {

class INarrativeTutorialControlsListener {
public:
    virtual ~INarrativeTutorialControlsListener() = default;
    virtual void OnSkipButtonClicked() = 0;
};

} // namespace game
