/*
 * Turns the calibration controller's calls into speech-bubble sequences, scale tweens and button
 * animations. OnCreate looks up the bubble, latency and debug components once, and later calls go
 * through these handles and skip whatever is gone. The message methods pass a callback to the
 * bubble, which is how the controller learns that it can go on. Encouragements are drawn from a
 * pool of leftover keys that refills when empty, and Reset undoes the end screen for another try.
 */
#include "rhythm/calibration/CalibrationCanvasManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "frame/core/Formatter.h"
#include "frame/core/LogManager.h"
#include "frame/text/LocalizationManager.h"
#include "frame/widgets/AnimatedButton.h"
#include "rhythm/intern/InternAssistantMessageView.h"

#include <fmt/format.h>

namespace game {

CalibrationCanvasManager::CalibrationCanvasManager() : logManager(LogManager::Instance()) {}

void CalibrationCanvasManager::OnCreate() {
    if (engine::GameObject* bubble = InternAssistantMessageViewGameObject.Get())
        internAssistantMessageView = bubble->GetComponent<InternAssistantMessageView>();
    // A missing bubble is logged here because the message methods skip it silently, and the
    // callbacks handed to them then do not run.
    if (!internAssistantMessageView)
        logManager.LogError(TAG, "No speech bubble: the calibration's messages cannot be shown");
    if (engine::GameObject* latency = LatencyGameObject.Get())
        latencyText = latency->GetComponentInChildren<engine::RichText>(true);
    if (engine::GameObject* debug = DebugViewGameObject.Get())
        debugText = debug->GetComponentInChildren<engine::Text>(true);
}

// Fills the pool for the first round; later rounds are refilled by ShowRandomPositiveFeedback when
// it finds the pool empty.
void CalibrationCanvasManager::OnStart() {
    leftoverPositiveFeedbackTextKeys = positiveFeedbackTextKeys;
}

InternAssistantMessageView* CalibrationCanvasManager::GetMessageView() const {
    return internAssistantMessageView.Get();
}

// Activates the bubble's object before starting the sequence. The retry, again and validation
// messages talk to the view directly, so they count on the welcome having come through here first.
void CalibrationCanvasManager::ShowMessagesSequence(std::vector<std::string> messages,
                                                    std::optional<std::vector<Callback>> actions,
                                                    Callback callback) {
    if (engine::GameObject* bubble = InternAssistantMessageViewGameObject.Get())
        bubble->SetActive(true);
    if (InternAssistantMessageView* view = internAssistantMessageView.Get())
        view->StartMessagesSequenceControlledByPlayer(std::move(messages), std::move(actions),
                                                      std::move(callback));
}

void CalibrationCanvasManager::ShowWelcomeMessage(Callback callback) {
    ShowMessagesSequence({"CalibrationWelcomeMessage1", "CalibrationWelcomeMessage2",
                          "CalibrationWelcomeMessage3", "CalibrationWelcomeMessage4"},
                         std::nullopt, std::move(callback));
}

void CalibrationCanvasManager::ShowRetryMessage(Callback callback) {
    if (InternAssistantMessageView* view = internAssistantMessageView.Get())
        view->StartMessagesSequenceControlledByPlayer(
            {"CalibrationRetryMessage1", "CalibrationRetryMessage2", "CalibrationWelcomeMessage4"},
            std::nullopt, std::move(callback));
}

void CalibrationCanvasManager::ShowAgainMessage(Callback callback) {
    // Asked after a success: nothing failed, so the try starts with its own opening line.
    if (InternAssistantMessageView* view = internAssistantMessageView.Get())
        view->StartMessagesSequenceControlledByPlayer({"CalibrationWelcomeMessage4"}, std::nullopt,
                                                      std::move(callback));
}

void CalibrationCanvasManager::ShowValidationMessage(Callback callback) {
    if (InternAssistantMessageView* view = internAssistantMessageView.Get())
        view->StartMessagesSequenceControlledByPlayer(
            {"CalibrationValidationMessage1", "CalibrationValidationMessage2",
             "CalibrationValidationMessage3", "CalibrationValidationMessage4"},
            std::nullopt, std::move(callback));
}

void CalibrationCanvasManager::ShowRandomPositiveFeedback() {
    if (leftoverPositiveFeedbackTextKeys.empty())
        leftoverPositiveFeedbackTextKeys = positiveFeedbackTextKeys;
    // The last leftover key is never drawn while others remain, so it always ends the round; alone,
    // it is taken without a draw.
    const int count = static_cast<int>(leftoverPositiveFeedbackTextKeys.size());
    // With four keys left the draw is among indices 0 to 2, then 0 to 1, then only 0, and the last
    // key follows alone: six possible orders per round.
    const int index = count > 1 ? engine::Random::Instance().Range(0, count - 1) : 0;
    // A copy, not a reference: the erase on the next line would leave a reference pointing at a
    // moved or destroyed string.
    const std::string key = leftoverPositiveFeedbackTextKeys[static_cast<size_t>(index)];
    leftoverPositiveFeedbackTextKeys.erase(leftoverPositiveFeedbackTextKeys.begin() + index);
    if (InternAssistantMessageView* view = internAssistantMessageView.Get())
        view->ShowMessage(key, {});
}

// Can be called after each tap: the text is rebuilt from the localized string every time, so the
// placeholder is there to replace again, and the tween simply heads for full scale once more.
void CalibrationCanvasManager::ShowLatency(float latency) {
    if (engine::GameObject* latencyObject = LatencyGameObject.Get())
        engine::Tweens::Scale(latencyObject->transform(), 1.0f, SHOW_SCALE_DURATION)
            ->SetEase(engine::Ease::OutBack);
    engine::RichText* text = latencyText.Get();
    if (text == nullptr)
        return;
    text->SetEnabled(true);
    std::string info = LocalizationManager::Instance().GetText("CalibrationLatencyInfo");
    const std::string placeholder = LATENCY_PLACEHOLDER;
    // Every placeholder is replaced. The search resumes one character past the last hit, so the
    // loop moves forward even if the inserted text itself held the placeholder: after a hit at 5
    // it looks from 6.
    for (size_t at = info.find(placeholder); at != std::string::npos; at = info.find(placeholder, at + 1))
        info.replace(at, placeholder.size(), Formatter::FormatMillisecondsForLisibility(latency));
    text->SetText(std::move(info));
}

// Both handles are references to members, so the component found at the first showing stays cached
// for later calls and for HideButton. A button that is already shown is not animated again.
void CalibrationCanvasManager::ShowButton(engine::Handle<engine::GameObject>& object,
                                          engine::Handle<AnimatedButton>& button) {
    engine::GameObject* o = object.Get();
    if (o == nullptr)
        return;
    // Activated before Show, since HideButton may have deactivated the object after the last hide.
    o->SetActive(true);
    if (!button)
        button = o->GetComponent<AnimatedButton>();
    if (AnimatedButton* b = button.Get(); b != nullptr && !b->IsShown())
        b->Show();
}

// Does nothing for a button that was never shown, whose handle is still empty, or that is already
// hidden. With deactivate set, the object is switched off in Hide's callback rather than at once,
// so the animation can still be seen.
void CalibrationCanvasManager::HideButton(engine::Handle<engine::GameObject>& object,
                                          engine::Handle<AnimatedButton>& button, bool deactivate) {
    AnimatedButton* b = button.Get();
    if (b == nullptr || !b->IsShown())
        return;
    // The callback runs later, so it takes its own copy of the handle and resolves it then; an
    // object destroyed in the meantime gives null and is skipped.
    engine::Handle<engine::GameObject> target = object;
    b->Hide([target, deactivate] {
        if (engine::GameObject* o = target.Get(); o != nullptr && deactivate)
            o->SetActive(false);
    });
}

void CalibrationCanvasManager::ShowBackButton() {
    ShowButton(BackButtonGameObject, backAnimatedButton);
}

void CalibrationCanvasManager::HideBackButton() {
    HideButton(BackButtonGameObject, backAnimatedButton, true);
}

void CalibrationCanvasManager::ShowCalibrationEnd() {
    HideBackButton();
    ShowButton(ContinueButtonGameObject, continueAnimatedButton);
    ShowButton(RecalibrateButtonGameObject, recalibrateAnimatedButton);
    if (engine::GameObject* message = EndMessageGameObject.Get())
        engine::Tweens::Scale(message->transform(), 1.0f, SHOW_SCALE_DURATION)
            ->SetEase(engine::Ease::OutBack);
}

// The two buttons keep their objects active here, unlike the back button, while the latency and
// end message are left to the delayed routine.
void CalibrationCanvasManager::Reset() {
    HideButton(ContinueButtonGameObject, continueAnimatedButton, false);
    HideButton(RecalibrateButtonGameObject, recalibrateAnimatedButton, false);
    // Stopping the pending routine first means a second Reset within the delay restarts the wait
    // instead of leaving two shrinks running.
    StopRoutine(resetRoutine);
    resetRoutine = StartRoutine(ShrinkAfterReset());
}

engine::Routine CalibrationCanvasManager::ShrinkAfterReset() {
    co_await engine::WaitForSeconds{RESET_DELAY};
    for (const engine::Handle<engine::GameObject>& handle : {LatencyGameObject, EndMessageGameObject})
        if (engine::GameObject* object = handle.Get())
            engine::Tweens::Scale(object->transform(), 0.0f, RESET_SCALE_DURATION)
                ->SetEase(engine::Ease::OutBack);
}

void CalibrationCanvasManager::ClearText() {
    if (engine::Text* text = debugText.Get())
        text->SetText("");
    // The next line added shows its whole time as the gap: at 12.5 it reads +12.5.
    previousTime = 0.0f;
}

void CalibrationCanvasManager::AddText(const std::string& text) {
    if (engine::GameObject* view = DebugViewGameObject.Get())
        view->SetActive(true);
    engine::Text* label = debugText.Get();
    if (label == nullptr)
        return;
    const float now = engine::Time::time();
    // The gap is measured from the previous line: one added at 3.0 and the next at 3.5 gives +0.5
    // on the second.
    label->SetText(label->text() + fmt::format("\n - {} - {}   +{}", now, text, now - previousTime));
    previousTime = now;
}

void CalibrationCanvasManager::HandleTap() {
    if (InternAssistantMessageView* view = internAssistantMessageView.Get())
        view->HandleTap();
}

} // namespace game
