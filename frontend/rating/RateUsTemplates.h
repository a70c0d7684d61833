#pragma once
// Builds the rating popup (hearts view and feedback form) on a screen's canvas, hidden until the
// map shows it.

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

class RateUsTemplates {
public:
    static constexpr const char* POPUP = "RateUsPopup";
    static constexpr const char* HEARTS_VIEW = "HeartsView";
    static constexpr const char* FEEDBACK_VIEW = "FeedbackView";
    /// Object names of the controls, for tests and scripts: "Heart1" to "Heart5", "FeedbackReason1"
    /// to "FeedbackReason5".
    static constexpr const char* HEART_PREFIX = "Heart";
    static constexpr const char* DONT_ASK_AGAIN = "DontAskAgainCheckbox";
    static constexpr const char* VALIDATE_BUTTON = "ValidateButton";
    static constexpr const char* LATER_BUTTON = "LaterButton";
    static constexpr const char* REASON_PREFIX = "FeedbackReason";
    static constexpr const char* COMMENT_INPUT = "CommentInput";
    static constexpr const char* EMAIL_INPUT = "EmailInput";
    static constexpr const char* SEND_BUTTON = "SendButton";
    static constexpr const char* CANCEL_BUTTON = "CancelButton";
    static constexpr int COMMENT_LIMIT = 500;
    static constexpr int EMAIL_LIMIT = 120;

    /// The popup, stretched over `canvas` and inactive.
    static engine::GameObject* BuildPopup(engine::Transform& canvas);
};

} // namespace game
