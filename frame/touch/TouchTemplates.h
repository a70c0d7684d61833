#pragma once
// Registers the object templates of the touch handling with the engine's template registry: the tap
// ripple "TapWave" and the finger's tap trigger "FingerTapDetector". Called once at start-up, and by
// tests.

namespace game {

class TouchTemplates {
public:
    static constexpr const char* TAP_WAVE = "TapWave";
    static constexpr const char* FINGER_TAP_DETECTOR = "FingerTapDetector";
    /// Sprite of the ripple, drawn over the game but under the interface.
    static constexpr const char* TAP_WAVE_SPRITE = "FX/TapWave";
    static constexpr const char* TAP_WAVE_SORTING_LAYER = "Foreground";
    /// World units: about a fingertip at the level camera's size.
    static constexpr float FINGER_TAP_RADIUS = 0.3f;

    static void Register();
};

} // namespace game
