#pragma once
// What the feedback form reports to the rating popup.

namespace game {

class IFeedbackViewManagerListener {
public:
    virtual ~IFeedbackViewManagerListener() = default;
    virtual void OnFeedbackMailSent() = 0;
    virtual void OnFeedbackCancelled() = 0;
};

} // namespace game
