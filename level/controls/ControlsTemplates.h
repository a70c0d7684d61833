#pragma once
// Registers the object templates of the level controls: "LevelControls" (the level's interface
// canvas: machine frame with time, score and combo, the pause button and menu, the overlay, the
// lost-level filter, the tap recorder and swipe detector, a "ScoreRecap" instance below the screen
// and the training manager with the intern, every field linked) and "FX/SliceFx" (the slice trail).
// Called once at start-up, and by tests. "LevelControls" instantiates "ScoreRecap", "FingerTapDetector"
// and "Intern/InternAssistant": register those before instantiating it (a missing one leaves its
// slot empty, with an error in the log). The root is a plain object holding the canvases
// ("LevelCanvas", and "RecapCanvas" with the recap) and the world-space objects (recorder, swipe
// detector, training, intern). Both canvases are drawn by a world camera that the scene gives
// (SetWorldCamera); they sort in the "UI" layer below the door (order 25000), the recap above it.

#include <functional>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

class AbstractControlsManager;

class ControlsTemplates {
public:
    static constexpr const char* LEVEL_CONTROLS = "LevelControls";
    static constexpr const char* SLICE_FX = "FX/SliceFx";
    static constexpr const char* LOST_LEVEL_FILTER_SPRITE = "UI/HUD/lost_level_filter";
    static constexpr const char* SCORE_RECAP = "ScoreRecap";
    static constexpr int CANVAS_SORTING_ORDER = 10;
    static constexpr int RECAP_CANVAS_SORTING_ORDER = 30000;
    /// The step pop-in's grade sprites, MISS to PERFECT.
    static constexpr const char* GRADE_TEXT_SPRITES[5] = {
        "UI/Feedback/GradeMissText", "UI/Feedback/GradeBadText", "UI/Feedback/GradeGoodText",
        "UI/Feedback/GradeGreatText", "UI/Feedback/GradePerfectText"};
    static constexpr const char* GRADE_BACKGROUND_SPRITES[5] = {
        "UI/Feedback/GradeMissBackground", "UI/Feedback/GradeBadBackground",
        "UI/Feedback/GradeGoodBackground", "UI/Feedback/GradeGreatBackground",
        "UI/Feedback/GradePerfectBackground"};

    static void Register();

    /// The whole canvas; the level scene gives no parent.
    static engine::GameObject* BuildLevelControls(engine::Transform* parent);
    static engine::GameObject* BuildSliceFx(engine::Transform* parent);

    /// Adds a kind's own parts to the interface canvas, above the step pop-in and under the overlay.
    using CanvasHook = std::function<void(engine::Transform& canvas)>;
    /// The parts every kind of controls shares, built under `root` and linked into `controls`: the
    /// interface canvas (returned; the scene gives its world camera) with the machine frame, the pause
    /// button and menu, the step pop-in and the overlay, and the tap recorder and swipe detector.
    static engine::GameObject* BuildControls(engine::GameObject* root, AbstractControlsManager* controls,
                                             const CanvasHook& beforeMenus);
};

} // namespace game
