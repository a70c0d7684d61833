#pragma once
// The intern's speech bubble: language-file keys revealed letter by letter in a bubble that grows to
// the text, with a tail pointing at the intern and a bouncing indicator when a tap leads on.
// Sequences are paced by the player: the owner passes its taps to HandleTap; a tap completes a
// message still being revealed, and on a whole message runs the sequence's next action or moves on.
//
// Layout (set in the scene): ContainerGameObject's RectTransform is not stretched vertically, so its
// height is its sizeDelta.y; the text (a LocalizedTextMesh among the children) fills its width. The
// bubble picture may be several images under BubbleGameObject (fixed-height caps around a band that
// stretches), so its outline keeps its width at any height; they fade together.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec2.h"
#include "engine/tween/Ease.h"
#include "rhythm/intern/Position.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Tween;
class Tweener;
} // namespace engine

namespace game {

class LocalizedTextMesh;

class InternAssistantMessageView : public engine::Component {
public:
    using Callback = std::function<void()>;

    static constexpr const char* TAG = "InternAssistantMessageView";
    /// CleanMessage shows this key: a single space.
    static constexpr const char* BLANK_MESSAGE_KEY = " ";
    /// Canvas units from the container's bottom and right edges to the indicator.
    static constexpr float INDICATOR_MARGIN = 20.0f;
    static constexpr float INDICATOR_PUNCH_Y = -4.0f;
    static constexpr float INDICATOR_PUNCH_DURATION = 0.5f;

    // Settings; the scene may change them.
    float BubbleFadeInDuration = 1.0f;
    engine::Ease BubbleFadeInEase = engine::Ease::OutQuart;
    float BubbleFadeOutDuration = 0.5f;
    engine::Ease BubbleFadeOutEase = engine::Ease::InQuart;
    float BubbleScaleDuration = 1.0f;
    engine::Ease BubbleScaleEase = engine::Ease::OutBack;
    /// Half of it is the pause after the last message of a sequence.
    float MessagePauseDurationTime = 2.0f;
    /// DOWN turns the bubble upside down (the text stays readable).
    Position BubbleVerticalPosition = Position::UP;

    // Scene objects.
    engine::Handle<engine::GameObject> ContainerGameObject;
    engine::Handle<engine::GameObject> BubbleGameObject;
    engine::Handle<engine::GameObject> BubbleQueueGameObject;
    engine::Handle<engine::GameObject> NextMessageIndicatorGameObject;

    /// The current message is fully revealed.
    bool IsWholeMessageDisplayed = false;
    /// The running sequence has a message after the current one.
    bool HasNextMessage = false;

    /// Shows one message; the callback runs once it is fully revealed.
    void ShowMessage(const std::string& messageKey, Callback callback);
    /// A sequence paced by the player's taps; actions (optional) are run one per tap on a whole
    /// message, in order; the callback (optional) runs when the sequence ends, about half of
    /// MessagePauseDurationTime after its last message began.
    void StartMessagesSequenceControlledByPlayer(std::vector<std::string> messages,
                                                 std::optional<std::vector<Callback>> messagesActions,
                                                 Callback callback);
    /// The player's tap.
    void HandleTap();
    /// Lets the running sequence show its next message, once the current one is whole.
    void GetReadyToShowNextMessage();
    /// A blank message.
    void CleanMessage();
    /// Bubble and tail fade in.
    void ShowBubble();
    void ShowBubbleQueue();
    void HideBubbleQueue();

    void ShowNextMessageIndicator();
    void HideNextMessageIndicator();
    /// Completes the reveal under way (its callback runs).
    void PassRevealingText();
    /// The sequence's next action, consumed; none when there is no action left.
    Callback GetNextMessageAction();
    /// The container's height tweens to the text's; the indicator goes to its corner at the end.
    void ResizeTextContainer();
    /// DOWN: the view turns over, the bubble and the text turn back.
    void AdjustPositions();

    bool CanChangeMessage() const { return canChangeMessage; }
    /// Index of the next action to run.
    size_t CurrentMessage() const { return currentMessage; }
    LocalizedTextMesh* GetMessageText() const;

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;

private:
    engine::Routine RunMessagesSequence(std::vector<std::string> messages, Callback callback);
    void PlaceNextMessageIndicator();
    void StopIndicatorTween();
    engine::RectTransform* ContainerRect() const;
    engine::RectTransform* IndicatorRect() const;

    bool canChangeMessage = true;
    /// A reveal is under way (a tap on a message between two reveals completes nothing).
    bool revealing = false;
    std::optional<std::vector<Callback>> currentMessagesSequenceActions;
    size_t currentMessage = 0;
    engine::Handle<LocalizedTextMesh> messageText;
    std::vector<engine::Handle<engine::Image>> bubbleImages;
    engine::Handle<engine::Image> bubbleQueueImage;
    std::shared_ptr<engine::Tween> indicatorTween;
    std::shared_ptr<engine::Tween> resizeTween;
    engine::Vec2 indicatorRestPosition;
};

} // namespace game
