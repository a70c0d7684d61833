/*
 * Reveals localized messages in a speech bubble, fits the bubble's height to the text and lets
 * taps pace a sequence. RunMessagesSequence calls ShowMessage, then sleeps until canChangeMessage
 * is true; ShowMessage clears that flag, HandleTap and GetReadyToShowNextMessage set it.
 * IsWholeMessageDisplayed, revealing and HasNextMessage decide what a tap means at a given moment.
 * OnCreate has to run first, because it finds the text and images that the other methods reach
 * through handles. The indicator and height tweens are kept so that one can be stopped before the
 * next starts.
 */
#include "rhythm/intern/InternAssistantMessageView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "frame/fx/FadeUtils.h"
#include "frame/fx/TweenHelper.h"
#include "frame/text/LocalizedTextMesh.h"

namespace game {

LocalizedTextMesh* InternAssistantMessageView::GetMessageText() const {
    return messageText.Get();
}

void InternAssistantMessageView::OnCreate() {
    messageText = GetComponentInChildren<LocalizedTextMesh>(true);
    if (!messageText)
        engine::Log::Error(TAG, "no LocalizedTextMesh under " + gameObject().name());
    // The images are collected once, so a picture added under the bubble later does not take part
    // in ShowBubble's fade.
    if (engine::GameObject* bubble = BubbleGameObject.Get())
        for (engine::Image* image : bubble->GetComponentsInChildren<engine::Image>(true))
            bubbleImages.emplace_back(image);
    if (engine::GameObject* queue = BubbleQueueGameObject.Get())
        bubbleQueueImage = queue->GetComponent<engine::Image>();
}

void InternAssistantMessageView::OnEnable() {
    ShowBubble();
}

void InternAssistantMessageView::OnStart() {
    if (LocalizedTextMesh* text = messageText.Get())
        if (auto* element = text->gameObject().GetComponentInChildren<engine::RichText>(true))
            element->SetText("");
    AdjustPositions();
    HideNextMessageIndicator();
}

engine::RectTransform* InternAssistantMessageView::ContainerRect() const {
    engine::GameObject* container = ContainerGameObject.Get();
    return container != nullptr ? container->GetComponent<engine::RectTransform>() : nullptr;
}

engine::RectTransform* InternAssistantMessageView::IndicatorRect() const {
    engine::GameObject* indicator = NextMessageIndicatorGameObject.Get();
    return indicator != nullptr ? indicator->GetComponent<engine::RectTransform>() : nullptr;
}

// Both flags drop before the text is ready. A tap in that gap finds the message not whole and no
// reveal running, so it does nothing.
void InternAssistantMessageView::ShowMessage(const std::string& messageKey, Callback callback) {
    canChangeMessage = false;
    IsWholeMessageDisplayed = false;
    LocalizedTextMesh* text = messageText.Get();
    if (text == nullptr) {
        engine::Log::Error(TAG, "no text to show \"" + messageKey + "\" in");
        return;
    }
    // The key and callback are captured by value because the lambda may run after this call has
    // returned. The text is fetched from its handle again for the same reason: it may be gone by
    // then.
    StartRoutine(text->WaitUntilReady([this, messageKey, callback = std::move(callback)] {
        LocalizedTextMesh* ready = messageText.Get();
        if (ready == nullptr)
            return;
        ready->SetText(messageKey, true);
        // Set before RevealText, so that a reveal finishing inside that call would still leave the
        // flag false.
        revealing = true;
        ready->RevealText([this, callback] {
            revealing = false;
            IsWholeMessageDisplayed = true;
            if (callback)
                callback();
        });
        // Comes after SetText because the height is measured from the new text; the bubble grows
        // while the letters appear.
        ResizeTextContainer();
    }));
}

void InternAssistantMessageView::StartMessagesSequenceControlledByPlayer(
    std::vector<std::string> messages, std::optional<std::vector<Callback>> messagesActions,
    Callback callback) {
    // Replaces whatever actions an earlier sequence left over, also when none are passed.
    // currentMessage counts actions, not messages, and restarts with them before the routine can
    // show anything.
    currentMessagesSequenceActions = std::move(messagesActions);
    currentMessage = 0;
    StartRoutine(RunMessagesSequence(std::move(messages), std::move(callback)));
}

// With three messages, the first two reveals raise the index to 1 and 2 and show the indicator,
// and the routine waits for a tap after each. The third counts as last and ends through the pause
// instead. An empty list shows nothing and goes straight to the callback.
engine::Routine InternAssistantMessageView::RunMessagesSequence(std::vector<std::string> messages,
                                                                Callback callback) {
    canChangeMessage = true;
    HideNextMessageIndicator();
    // Shared with the reveal callbacks, which may outlive this routine.
    auto index = std::make_shared<size_t>(0);
    while (true) {
        if (*index >= messages.size()) {
            HasNextMessage = false;
            if (callback)
                callback();
            co_return;
        }
        const bool last = *index + 1 == messages.size();
        HasNextMessage = !last;
        // The index moves when the reveal ends, not when the tap comes, so it already names the
        // next message by the time canChangeMessage lets the loop go on.
        ShowMessage(messages[*index], [this, index] {
            ++*index;
            if (HasNextMessage)
                ShowNextMessageIndicator();
        });
        if (last) {
            *index = messages.size();
            // ShowMessage has just cleared this flag, and HandleTap does not set it while
            // HasNextMessage is false. Setting it here lets the wait below pass, so the loop comes
            // round and finishes. With the default setting the pause is 2.0 / 2 = 1 second.
            canChangeMessage = true;
            co_await engine::WaitForSeconds(MessagePauseDurationTime / 2.0f);
        }
        co_await engine::WaitUntil([this] { return canChangeMessage; });
    }
}

// A tap does one thing: it completes the reveal, else runs an action, else moves on. With one
// action and two messages, the first tap may complete the reveal, the second runs the action and a
// third moves on, unless the action itself calls GetReadyToShowNextMessage.
void InternAssistantMessageView::HandleTap() {
    if (!IsWholeMessageDisplayed) {
        PassRevealingText();
        return;
    }
    if (Callback action = GetNextMessageAction()) {
        action();
        return;
    }
    if (HasNextMessage) {
        // Clearing IsWholeMessageDisplayed right away keeps a second quick tap, made before the
        // routine wakes, from being taken as a tap on a whole message.
        canChangeMessage = true;
        IsWholeMessageDisplayed = false;
        HideNextMessageIndicator();
    }
}

void InternAssistantMessageView::PassRevealingText() {
    if (!revealing)
        return;
    if (LocalizedTextMesh* text = messageText.Get())
        text->DisplayWholeMessage();
}

// An empty result means "no action", and HandleTap goes on to the next message. With two actions,
// the first call returns slot 0, the second returns slot 1 and drops the list, and the third finds
// no list.
InternAssistantMessageView::Callback InternAssistantMessageView::GetNextMessageAction() {
    if (!currentMessagesSequenceActions)
        return {};
    std::vector<Callback>& actions = *currentMessagesSequenceActions;
    // Catches a list that was passed in empty; the check after the increment handles normal
    // exhaustion.
    if (currentMessage >= actions.size()) {
        currentMessagesSequenceActions.reset();
        currentMessage = 0;
        return {};
    }
    // Copied, not referenced: the reset below destroys the vector that holds it.
    Callback action = actions[currentMessage];
    ++currentMessage;
    // The bookkeeping comes before the action runs: an action may start another sequence.
    if (currentMessage >= actions.size()) {
        currentMessagesSequenceActions.reset();
        currentMessage = 0;
    }
    if (!action)
        return [] {}; // an empty slot still takes its tap
    return action;
}

// Unlike HandleTap, this skips the remaining actions and does not look at HasNextMessage, so an
// action can use it to move the sequence on.
void InternAssistantMessageView::GetReadyToShowNextMessage() {
    if (!IsWholeMessageDisplayed)
        return;
    canChangeMessage = true;
    IsWholeMessageDisplayed = false;
    HideNextMessageIndicator();
}

void InternAssistantMessageView::CleanMessage() {
    ShowMessage(BLANK_MESSAGE_KEY, {});
}

void InternAssistantMessageView::ShowBubble() {
    for (const auto& handle : bubbleImages)
        if (engine::Image* image = handle.Get())
            FadeUtils::FadeImageIn(*image, BubbleFadeInDuration, BubbleFadeInEase);
    if (engine::Image* queue = bubbleQueueImage.Get())
        FadeUtils::FadeImageIn(*queue, BubbleFadeInDuration, BubbleFadeInEase);
}

void InternAssistantMessageView::ShowBubbleQueue() {
    if (engine::Image* queue = bubbleQueueImage.Get()) {
        // Stops a fade still running on the tail, so that two tweens do not pull its alpha in
        // opposite directions.
        engine::Tweens::Kill(queue);
        FadeUtils::FadeImageIn(*queue, BubbleFadeInDuration, BubbleFadeInEase);
    }
}

void InternAssistantMessageView::HideBubbleQueue() {
    if (engine::Image* queue = bubbleQueueImage.Get()) {
        engine::Tweens::Kill(queue);
        FadeUtils::FadeImageOut(*queue, BubbleFadeOutDuration, BubbleFadeOutEase);
    }
}

void InternAssistantMessageView::StopIndicatorTween() {
    if (indicatorTween) {
        indicatorTween->Kill();
        indicatorTween = nullptr;
        // A punch stopped half-way would leave the indicator off its place.
        if (engine::RectTransform* rect = IndicatorRect())
            rect->SetAnchoredPosition(indicatorRestPosition);
    }
}

void InternAssistantMessageView::ShowNextMessageIndicator() {
    engine::GameObject* indicator = NextMessageIndicatorGameObject.Get();
    engine::RectTransform* rect = IndicatorRect();
    if (indicator == nullptr || rect == nullptr)
        return;
    // The old punch is stopped before the position is read. Otherwise an offset from the middle of
    // a bounce would be stored as the rest position, and the indicator would drift with repeated
    // calls.
    indicator->SetActive(true);
    StopIndicatorTween();
    indicatorRestPosition = rect->anchoredPosition();
    indicatorTween = engine::Tweens::Punch([rect] { return rect->anchoredPosition(); },
                                           [rect](engine::Vec2 v) { rect->SetAnchoredPosition(v); },
                                           {0.0f, INDICATOR_PUNCH_Y}, INDICATOR_PUNCH_DURATION, 1, 0.0f)
                         ->SetLoops(-1)
                         ->SetTarget(indicator);
}

void InternAssistantMessageView::HideNextMessageIndicator() {
    StopIndicatorTween();
    if (engine::GameObject* indicator = NextMessageIndicatorGameObject.Get())
        indicator->SetActive(false);
}

void InternAssistantMessageView::ResizeTextContainer() {
    LocalizedTextMesh* text = messageText.Get();
    engine::RectTransform* container = ContainerRect();
    if (text == nullptr || container == nullptr)
        return;
    const engine::Vec2 size = text->GetTextBoxSize();
    float height = size.y;
    // A negative size is taken as no text: the container closes to height 0 and the indicator is
    // hidden.
    if (size.x < 0.0f || size.y < 0.0f) {
        height = 0.0f;
        HideNextMessageIndicator();
    }
    // The previous height tween has to go first, or both would write sizeDelta.y.
    TweenHelper::KillTweenIfPlaying(resizeTween);
    resizeTween = engine::Tweens::To([container] { return container->sizeDelta().y; },
                                     [container](float h) {
                                         // The width is read back at each step and written
                                         // unchanged, so the tween alters the height alone.
                                         container->SetSizeDelta({container->sizeDelta().x, h});
                                     },
                                     height, BubbleScaleDuration)
                      ->SetEase(BubbleScaleEase)
                      ->SetTarget(&container->gameObject())
                      ->OnComplete([this] { PlaceNextMessageIndicator(); });
}

void InternAssistantMessageView::PlaceNextMessageIndicator() {
    engine::RectTransform* rect = IndicatorRect();
    engine::RectTransform* container = ContainerRect();
    if (rect == nullptr || container == nullptr)
        return;
    // Remembered before the stop, which clears indicatorTween. The punch restarts at the end so
    // that it takes the corner as its new rest position; left running, it would overwrite the
    // placement.
    const bool punching = indicatorTween != nullptr;
    StopIndicatorTween();
    // Bottom-right corner of the container, whatever the indicator's own anchors were.
    const engine::Vec2 size = rect->sizeDelta();
    rect->SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    rect->SetPivot({1.0f, 0.0f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition({-INDICATOR_MARGIN, INDICATOR_MARGIN});
    if (punching)
        ShowNextMessageIndicator();
}

void InternAssistantMessageView::AdjustPositions() {
    // Each call adds 180 degrees, so a second call would undo the first. The tail hangs directly
    // from the view in BuildSpeechBubble and is not turned back, so it ends up on the opposite
    // side.
    if (BubbleVerticalPosition != Position::DOWN)
        return;
    auto turnOver = [](engine::Transform& t) {
        engine::Vec3 e = t.localEulerAngles();
        e.x += 180.0f;
        t.SetLocalEulerAngles(e);
    };
    turnOver(transform());
    if (engine::GameObject* bubble = BubbleGameObject.Get())
        turnOver(bubble->transform());
    if (LocalizedTextMesh* text = messageText.Get())
        turnOver(text->transform());
}

} // namespace game
