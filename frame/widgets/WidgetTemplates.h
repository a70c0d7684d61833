#pragma once
// Registers the object templates of the arm buttons with the engine's template registry, for the
// screens to place on their canvases: the side arm coming from the right ("UI/AnimatedButton") or
// the left ("UI/AnimatedButtonFromLeft"), the arm hanging from the top edge ("UI/TopAnimatedButton")
// and the arm standing on the bottom edge ("UI/BottomAnimatedButton"). Each is built folded away
// (hidden); the root stands on its mount, which the screen places just outside the visible area.
// The button is a MenuButton named "Button" with a rich-text child "Label". Called once at
// start-up, and by tests.

namespace game {

class WidgetTemplates {
public:
    static constexpr const char* ANIMATED_BUTTON = "UI/AnimatedButton";
    static constexpr const char* ANIMATED_BUTTON_FROM_LEFT = "UI/AnimatedButtonFromLeft";
    static constexpr const char* TOP_ANIMATED_BUTTON = "UI/TopAnimatedButton";
    static constexpr const char* BOTTOM_ANIMATED_BUTTON = "UI/BottomAnimatedButton";

    static constexpr const char* ARM_BACK_SPRITE = "UI/Widgets/ArmBack";
    static constexpr const char* ARM_FRONT_SPRITE = "UI/Widgets/ArmFront";
    static constexpr const char* ARM_NUT_SPRITE = "UI/Widgets/ArmNut";
    static constexpr const char* ARM_MOUNT_SPRITE = "UI/Widgets/ArmMount";
    static constexpr const char* BUTTON_PLATE_SPRITE = "UI/Widgets/ButtonPlate";

    /// Canvas units: how far off the screen edge the mount must stand for the folded arm to hide.
    static constexpr float SIDE_MOUNT_MARGIN = 150.0f;
    static constexpr float VERTICAL_MOUNT_MARGIN = 200.0f;

    static void Register();
};

} // namespace game
