/*
 * Runs the feedback form: a choice among checkboxes, a comment and an email address, sent as one
 * mail. A click on send starts the Send() routine, which loads the settings, hands the mail to
 * MailService, waits for the result and then either shows a failure text or thanks the player and
 * tells the listener. The `sending` flag lets one send run at a time, and Send() or OnDisable
 * clears it.
 */
#include "frontend/rating/FeedbackViewManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/MailService.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "frame/assets/AssetReferenceLoader.h"
#include "frame/assets/SpriteAssetReferenceHelper.h"
#include "frame/text/LocalizedTextMesh.h"
#include "frame/widgets/AnimatedButton.h"
#include "frontend/rating/FeedbackMailSettings.h"
#include "frontend/rating/IFeedbackViewManagerListener.h"

namespace game {

void FeedbackViewManager::OnEnable() {
    for (AnimatedButton* button : {SendButton.Get(), CancelButton.Get()})
        if (button != nullptr) {
            button->gameObject().SetActive(true);
            button->Show();
        }
}

void FeedbackViewManager::OnDisable() {
    // A send still running finishes on its own; nobody waits for its answer.
    if (sending)
        StopRoutine(sendRoutine);
    sending = false;
}

void FeedbackViewManager::OnFeedbackChecked(int index) {
    FeedbackIndex = index;
    for (size_t j = 0; j < FeedbackCheckboxes.size(); ++j) {
        // The handle is captured by value and looked up when the sprite arrives, as the checkbox
        // may be gone by then.
        engine::Handle<engine::Image> checkbox = FeedbackCheckboxes[j];
        AssetReferenceLoader::Instance().LoadAssetFromKey(
            static_cast<int>(j) == index ? CHECKBOX_ON : CHECKBOX_OFF,
            [checkbox](const engine::AddressableAsset& sprite) {
                if (engine::Image* target = checkbox.Get())
                    SpriteAssetReferenceHelper::Instance().ShowSprite(target, sprite);
            });
    }
}

void FeedbackViewManager::OnSendButtonClicked() {
    if (sending)
        return;
    // Set before the routine starts: Send() clears it on each way out, and setting it afterwards
    // would undo that if the routine ended at once.
    sending = true;
    sendRoutine = StartRoutine(Send());
}

void FeedbackViewManager::OnCancelButtonClicked() {
    if (Listener != nullptr)
        Listener->OnFeedbackCancelled();
}

std::string FeedbackViewManager::GetFeedbackRecap() const {
    if (FeedbackIndex < 0 || FeedbackIndex >= static_cast<int>(FeedbackRecaps.size()))
        return "";
    return FeedbackRecaps[static_cast<size_t>(FeedbackIndex)];
}

std::string FeedbackViewManager::GetMessage() const {
    const engine::InputField* comment = CommentInput.Get();
    const engine::InputField* email = EmailInput.Get();
    return "Commentaire : " + (comment != nullptr ? comment->text() : std::string()) +
           "\nEmail : " + (email != nullptr ? email->text() : std::string());
}

std::string FeedbackViewManager::GetSubject() const {
    // One star with the recap "Slow" gives "1 star (Slow)", two give "2 stars (Slow)"; an index
    // outside the recaps leaves the brackets empty.
    return std::to_string(HeartsCount) + " star" + (HeartsCount >= 2 ? "s" : "") + " (" + GetFeedbackRecap() +
           ")";
}

void FeedbackViewManager::ShowFailure(const char* textKey) {
    if (LocalizedTextMesh* text = FailureText.Get()) {
        text->gameObject().SetActive(textKey != nullptr);
        if (textKey != nullptr)
            text->SetText(textKey);
    }
}

engine::Routine FeedbackViewManager::Send() {
    ShowFailure(nullptr);
    const FeedbackMailSettings settings = FeedbackMailSettings::Load();
    if (!settings.problem.empty()) {
        engine::Log::Error(TAG, "Feedback mail not sent: " + settings.problem);
        ShowFailure(NOT_CONFIGURED_TEXT);
        // Cleared so that the player can press send again.
        sending = false;
        co_return;
    }
    engine::MailMessage message{settings.server.account, settings.recipient, GetSubject(), GetMessage()};
    mailSend = engine::MailService::Instance().Send(settings.server, message);
    // This copy keeps the send alive for the raw pointer below, even if mailSend is replaced
    // meanwhile.
    std::shared_ptr<engine::MailSend> send = mailSend;
    // A raw pointer in the wait: GCC 12 releases a shared_ptr captured by a co_await temporary twice.
    const engine::MailSend* running = send.get();
    co_await engine::WaitUntil{[running] { return running->IsDone(); }};
    if (send->state() != engine::MailSend::State::Sent) {
        // The transport's reason names neither the server, the account nor the text.
        engine::Log::Error(TAG, "Feedback mail not sent: " + send->error());
        ShowFailure(FAILURE_TEXT);
        sending = false;
        co_return;
    }
    if (LocalizedTextMesh* text = SendButtonText.Get())
        text->SetText(THANKS_TEXT);
    co_await engine::NextFrame{};
    // Cleared before the listener is told: if it disables this view in answer, OnDisable then does
    // not stop the routine that is still running these lines.
    sending = false;
    if (Listener != nullptr)
        Listener->OnFeedbackMailSent();
}

} // namespace game
