#pragma once
// Registers the narrative tutorial scene "NarrativeTutorialScene": the level camera, the background,
// the learning construction site, the tutorial controls with the skip button, the intern with its
// speech bubble and the pointing hand, one switched-off controller object per tutorial, and the
// starter that switches on the one the run asks for. The controllers come from one table
// (Controllers); a tutorial joins the scene by adding its row there.

#include "frame/scenes/NarrativeTutorialData.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

class AbstractNarrativeTutorialManager;
class NarrativeTutorialControlsManager;

/// What the scene builder made, for a controller's own scene fields.
struct NarrativeTutorialSceneParts {
    engine::GameObject* camera = nullptr;
    engine::GameObject* background = nullptr;
    engine::GameObject* site = nullptr;
    NarrativeTutorialControlsManager* controls = nullptr;
    engine::GameObject* intern = nullptr;
    engine::GameObject* bubble = nullptr;
    engine::GameObject* hand = nullptr;
    /// The canvas of the bubble and the hand, above the heads-up display.
    engine::Transform* tutorialCanvas = nullptr;
};

class NarrativeTutorialScenes {
public:
    static constexpr const char* NARRATIVE_TUTORIAL_SCENE = "NarrativeTutorialScene";
    static constexpr const char* STARTER = "NarrativeTutorialStarter";
    static constexpr const char* BACKGROUND = "Background";
    static constexpr const char* SKIP_BUTTON = "SkipButton";
    /// The skip button's label key.
    static constexpr const char* SKIP_BUTTON_LABEL = "NarrativeTutorialSkipButton";
    /// Above the heads-up display's canvas, under the door.
    static constexpr int TUTORIAL_CANVAS_SORTING_ORDER = 20;
    /// The fever banner's, above the bubble and the hand.
    static constexpr int FEVER_CANVAS_SORTING_ORDER = 21;
    /// The intern's feet, as a viewport fraction: on the quay, in front of the site.
    static constexpr float INTERN_VIEWPORT_Y = 0.13f;
    /// Canvas units from the screen's centre: the bubble under the heads-up display, clear of the tower
    /// and the step pop-in, low enough that a message of four lines keeps its top under the display's
    /// frame; the hand under the scaffolding's gauge, pointing up at it.
    static constexpr float BUBBLE_Y = 450.0f;
    static constexpr float HAND_X = 120.0f;
    static constexpr float HAND_Y = -800.0f;

    /// Adds the controller to its (switched-off) object, which already holds the beat timer, the
    /// music player and the tap tracker, and sets the controller's own scene fields.
    using ControllerBuilder = std::function<AbstractNarrativeTutorialManager*(
        engine::GameObject& holder, const NarrativeTutorialSceneParts&)>;
    struct ControllerEntry {
        NarrativeTutorialData::Type type;
        /// The controller object's name.
        const char* name;
        ControllerBuilder build;
    };

    /// One row per tutorial the scene hosts.
    static const std::vector<ControllerEntry>& Controllers();

    static void Register();
    /// Builds the scene's objects into the active scene; returns the starter's object.
    static engine::GameObject* Build();
};

} // namespace game
