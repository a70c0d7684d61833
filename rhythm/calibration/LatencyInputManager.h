#pragma once
// Controller of the research edition's latency entry: the touch latency is typed in milliseconds
// instead of measured, saved as the calibrated latency, and the game goes on home. Skipped when the
// device is calibrated and the player did not ask for it.

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "frame/scenes/SceneBase.h"

#include <string>

namespace engine {
class GameObject;
class InputField;
} // namespace engine

namespace game {

class AnimatedButton;
class PersistenceManager;

class LatencyInputManager : public SceneBase {
public:
    static constexpr const char* TAG = "LatencyInputManager";
    /// What GetParsedValue gives for a text that is no latency.
    static constexpr int INVALID_VALUE = -1;
    /// The largest latency taken, in milliseconds: a touch screen's delay is a fraction of a beat,
    /// and a larger value would throw every tap of a level off its beat.
    static constexpr int MAX_LATENCY_MS = 1000;
    static constexpr float INPUT_CHECK_DELAY = 0.1f;
    static constexpr float ERROR_SHOW_DURATION = 1.0f;
    static constexpr float ERROR_HIDE_DURATION = 0.5f;

    // Set in the scene.
    engine::Handle<engine::InputField> LatencyInputValue;
    engine::Handle<engine::GameObject> ContinueButton;
    engine::Handle<engine::GameObject> ErrorGameObject;

    LatencyInputManager();

    void OnCreate() override;
    void OnStart() override;
    bool HasDoor() override { return true; }
    /// Quits the game.
    void OnBackPressed() override;

    /// Bound to the input field: hides a shown error, then checks the text.
    void OnInputValueChanged();
    /// Saves a valid latency and goes home; otherwise shows the error.
    void OnContinueClicked();
    /// The text as whole milliseconds (optional sign and surrounding white space), or -1 when it is
    /// no whole number from 0 to MAX_LATENCY_MS.
    int GetParsedValue() const;
    static int ParseLatency(const std::string& text);

    bool IsScreenRequestedByPlayer() const { return screenRequestedByPlayer; }
    bool IsFirstLaunch() const { return firstLaunch; }

private:
    engine::Routine CheckInput();
    void ScaleError(float scale, float duration);

    bool screenRequestedByPlayer = false;
    bool firstLaunch = false;
    bool saved = false;
    engine::Handle<AnimatedButton> continueAnimatedButton;
    PersistenceManager& persistenceManager;
};

} // namespace game
