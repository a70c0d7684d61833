#pragma once
// Registers the object templates of the intern with the engine's template registry: the intern
// itself (a world object), its speech bubble with the tail on either side and the pointing hand
// (both built under an interface canvas the scene gives as parent), and the training view of the
// level's warm-up. Called once at start-up, and by tests.
//
// Instantiating runs the components' creation hooks at once; a scene that changes settings which
// the hooks read (the hand's MoveOnAwake, the intern's TargetViewportYPosition) instantiates inside
// an engine::ConstructionScope and sets them before the scope ends.

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

class InternTemplates {
public:
    static constexpr const char* INTERN = "Intern/InternAssistant";
    /// The tail points down and to the left.
    static constexpr const char* SPEECH_BUBBLE = "Intern/InternSpeechBubble";
    /// The tail points down and to the right.
    static constexpr const char* SPEECH_BUBBLE_RIGHT = "Intern/InternSpeechBubbleRight";
    static constexpr const char* POINTING_HAND = "Intern/PointingHand";
    static constexpr const char* TRAINING_VIEW = "UI/TrainingView";

    // Sprites.
    static constexpr const char* BUBBLE_TOP_SPRITE = "UI_intern_bubble/bubble_top";
    static constexpr const char* BUBBLE_MIDDLE_SPRITE = "UI_intern_bubble/bubble_middle";
    static constexpr const char* BUBBLE_BOTTOM_SPRITE = "UI_intern_bubble/bubble_bottom";
    static constexpr const char* BUBBLE_TAIL_LEFT_SPRITE = "UI_intern_bubble/bubble_tail_left";
    static constexpr const char* BUBBLE_TAIL_RIGHT_SPRITE = "UI_intern_bubble/bubble_tail_right";
    static constexpr const char* NEXT_INDICATOR_SPRITE = "UI_intern_bubble/next_indicator";
    static constexpr const char* HAND_SPRITE = "UI_intern_hand/hand";
    static constexpr const char* HALO_SPRITE = "UI_intern_hand/halo";
    /// The language key of the training caption is its object's name.
    static constexpr const char* TRAINING_CAPTION = "TrainingCaption";

    // Bubble layout, canvas units.
    static constexpr float BUBBLE_WIDTH = 960.0f;
    /// From the text to the bubble's outer edge.
    static constexpr float BUBBLE_PADDING = 50.0f;
    static constexpr float BUBBLE_CAP_HEIGHT = 60.0f;
    /// Room on the right of the text for the next-message indicator.
    static constexpr float TEXT_RIGHT_MARGIN = 70.0f;
    static constexpr int MESSAGE_FONT_SIZE = 44;
    /// From the bubble's middle to the tail's centre, on the side the tail leans away from.
    static constexpr float TAIL_OFFSET = 100.0f;

    static void Register();

    static engine::GameObject* BuildIntern(engine::Transform* parent);
    static engine::GameObject* BuildSpeechBubble(engine::Transform* parent, bool tailOnLeft);
    static engine::GameObject* BuildPointingHand(engine::Transform* parent);
    static engine::GameObject* BuildTrainingView(engine::Transform* parent);

    /// The count images of the training, ordered for the count's index rule (4, 3, 2, 1).
    static std::vector<std::string> CountInSprites();
    static std::vector<std::string> CountOutSprites();
};

} // namespace game
