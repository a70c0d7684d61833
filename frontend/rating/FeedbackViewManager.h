#pragma once
// The feedback form shown after few hearts: one reason at most, a comment and an e-mail address,
// sent as a mail to the game's makers. The mail goes out on a worker thread and the send routine
// polls it each frame; the send button does nothing while a send runs. Only a sent mail thanks the
// player and closes the popup; a failed one is logged (without the settings or the player's text)
// and shown as a failure, the form left open to try again or cancel.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class InputField;
class MailSend;
} // namespace engine

namespace game {

class AnimatedButton;
class IFeedbackViewManagerListener;
class LocalizedTextMesh;

class FeedbackViewManager : public engine::Component {
public:
    static constexpr const char* TAG = "FeedbackViewManager";
    static constexpr const char* THANKS_TEXT = "ThankYou";
    static constexpr const char* CHECKBOX_ON = "UI/CheckboxOn";
    static constexpr const char* CHECKBOX_OFF = "UI/CheckboxOff";
    /// Shown when the mail could not be sent.
    static constexpr const char* FAILURE_TEXT = "FeedbackSendFailed";
    /// Shown in its place when this copy of the game has no mail settings: a retry cannot help.
    static constexpr const char* NOT_CONFIGURED_TEXT = "FeedbackSendNotConfigured";

    std::vector<std::string> FeedbackRecaps{"Facile", "Difficile", "Bug", "Compréhension", "Autre"};
    /// −1: no reason chosen.
    int FeedbackIndex = -1;
    /// Set by the popup.
    int HeartsCount = 0;
    /// Set in the scene: one checkbox per reason, in the same order.
    std::vector<engine::Handle<engine::Image>> FeedbackCheckboxes;
    engine::Handle<engine::InputField> CommentInput;
    engine::Handle<engine::InputField> EmailInput;
    engine::Handle<AnimatedButton> SendButton;
    engine::Handle<AnimatedButton> CancelButton;
    engine::Handle<LocalizedTextMesh> SendButtonText;
    /// The failure line, hidden until a send fails.
    engine::Handle<LocalizedTextMesh> FailureText;
    IFeedbackViewManagerListener* Listener = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    void OnFeedbackChecked(int index);
    void OnSendButtonClicked();
    void OnCancelButtonClicked();
    std::string GetFeedbackRecap() const;
    std::string GetMessage() const;
    /// "N star", "s" from 2 hearts, " (" + the reason + ")".
    std::string GetSubject() const;
    bool IsSending() const { return sending; }

private:
    engine::Routine Send();
    /// The failure line with that text, or hidden for none.
    void ShowFailure(const char* textKey);

    bool sending = false;
    engine::RoutineHandle sendRoutine;
    /// A send still running when the popup closes goes on; it is called off when the scene goes.
    std::shared_ptr<engine::MailSend> mailSend;
};

} // namespace game
