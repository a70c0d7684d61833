#pragma once
// Builds "CalibrationScene" (the tapping calibration: the intern, its speech bubble, the target
// circle, the latency, the end buttons and the dialog of a calibration an update requires) and
// "LatencyInputScene" (the research edition's latency entry in milliseconds).

namespace game {

class CalibrationScenes {
public:
    static constexpr const char* CALIBRATION_CONTROLLER = "CalibrationManager";
    static constexpr const char* LATENCY_INPUT_CONTROLLER = "LatencyInputManager";
    static constexpr const char* TARGET_CIRCLE = "TargetCircle";
    static constexpr const char* TARGET_CIRCLE_SPRITE = "UI/Calibration/TargetCircle";
    /// World units.
    static constexpr float TARGET_CIRCLE_RADIUS = 1.6f;
    static constexpr float TARGET_CIRCLE_Y = -0.6f;
    /// The intern stands at the foot of the screen, under the circle.
    static constexpr float INTERN_VIEWPORT_Y = 0.02f;
    /// Canvas units above the screen's middle to the bubble's lower edge.
    static constexpr float BUBBLE_Y = 380.0f;
    /// The required-calibration dialog's canvas: on the interface layer, above the intern's
    /// "Foreground" and under the door.
    static constexpr const char* DIALOG_CANVAS = "DialogCanvas";
    static constexpr const char* DIALOG_CANVAS_SORTING_LAYER = "UI";
    static constexpr int DIALOG_CANVAS_SORTING_ORDER = 20;
    static constexpr const char* LATENCY_FIELD = "LatencyInputField";
    /// Digits enough for any latency, and room for a sign and spaces.
    static constexpr int LATENCY_FIELD_LIMIT = 12;

    static void Register();
};

} // namespace game
