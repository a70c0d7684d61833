#pragma once
// The calibration screen: the intern's message sequences (welcome, retry, validation) in its speech
// bubble, an encouragement each time a measure has been tapped, the measured latency, the back
// button and the Continue and Recalibrate buttons. It decides nothing: the calibration's controller
// calls it.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class RichText;
class Text;
} // namespace engine

namespace game {

class AnimatedButton;
class InternAssistantMessageView;
class LogManager;

class CalibrationCanvasManager : public engine::Component {
public:
    using Callback = std::function<void()>;

    static constexpr const char* TAG = "CalibrationCanvasManager";
    /// Replaced by the latency in milliseconds in the "CalibrationLatencyInfo" text.
    static constexpr const char* LATENCY_PLACEHOLDER = "###";
    static constexpr float SHOW_SCALE_DURATION = 0.5f;
    static constexpr float RESET_DELAY = 0.5f;
    static constexpr float RESET_SCALE_DURATION = 0.25f;

    // Set in the scene.
    engine::Handle<engine::GameObject> InternAssistantMessageViewGameObject;
    engine::Handle<engine::GameObject> BackButtonGameObject;
    engine::Handle<engine::GameObject> ContinueButtonGameObject;
    engine::Handle<engine::GameObject> RecalibrateButtonGameObject;
    engine::Handle<engine::GameObject> LatencyGameObject;
    engine::Handle<engine::GameObject> EndMessageGameObject;
    engine::Handle<engine::GameObject> DebugViewGameObject;

    CalibrationCanvasManager();

    /// The bubble comes up with the welcome sequence; the callback runs after its last message.
    void ShowWelcomeMessage(Callback callback);
    void ShowRetryMessage(Callback callback);
    /// The player's Again after a saved calibration: the try's opening line, without the retry's.
    void ShowAgainMessage(Callback callback);
    void ShowValidationMessage(Callback callback);
    /// The bubble comes up with a sequence of messages paced by the player's taps.
    void ShowMessagesSequence(std::vector<std::string> messages, std::optional<std::vector<Callback>> actions,
                              Callback callback);
    /// One of the four encouragements; each round shows all four, the fourth last.
    void ShowRandomPositiveFeedback();
    /// The latency in whole milliseconds, in the "CalibrationLatencyInfo" text.
    void ShowLatency(float latency);
    void ShowBackButton();
    void HideBackButton();
    /// The back button goes; Continue, Recalibrate and the end message come.
    void ShowCalibrationEnd();
    /// Continue and Recalibrate go; the latency and the end message shrink away half a second later.
    void Reset();
    void ClearText();
    void AddText(const std::string& text);
    void HandleTap();

    InternAssistantMessageView* GetMessageView() const;
    const std::vector<std::string>& LeftoverPositiveFeedbackTextKeys() const {
        return leftoverPositiveFeedbackTextKeys;
    }

    void OnCreate() override;
    void OnStart() override;

private:
    engine::Routine ShrinkAfterReset();
    /// Swings a button in; the animated-button component is taken at the first showing.
    void ShowButton(engine::Handle<engine::GameObject>& object, engine::Handle<AnimatedButton>& button);
    static void HideButton(engine::Handle<engine::GameObject>& object, engine::Handle<AnimatedButton>& button,
                           bool deactivate);

    const std::vector<std::string> positiveFeedbackTextKeys{
        "CalibrationFeedbackPositive1", "CalibrationFeedbackPositive2", "CalibrationFeedbackPositive3",
        "CalibrationFeedbackPositive4"};
    std::vector<std::string> leftoverPositiveFeedbackTextKeys;
    engine::Handle<InternAssistantMessageView> internAssistantMessageView;
    engine::Handle<engine::RichText> latencyText;
    engine::Handle<engine::Text> debugText;
    engine::Handle<AnimatedButton> backAnimatedButton;
    engine::Handle<AnimatedButton> continueAnimatedButton;
    engine::Handle<AnimatedButton> recalibrateAnimatedButton;
    engine::RoutineHandle resetRoutine;
    float previousTime = 0.0f;
    LogManager& logManager;
};

} // namespace game
