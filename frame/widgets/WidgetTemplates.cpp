#include "frame/widgets/WidgetTemplates.h"

#include "engine/assets/Templates.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "frame/widgets/AnimatedButton.h"
#include "frame/widgets/BottomAnimatedButton.h"
#include "frame/widgets/MenuButton.h"
#include "frame/widgets/TemplateParts.h"
#include "frame/widgets/TopAnimatedButton.h"

namespace game {

namespace {

// Sprite sizes in canvas units (one per view-box pixel) and where their holes are.
constexpr float ARM_THICKNESS = 56.0f;
constexpr float HOLE_INSET = 28.0f;
constexpr float BACK_ARM_LENGTH = 300.0f;
constexpr float FRONT_ARM_LENGTH = 260.0f;
constexpr float NUT_SIZE = 48.0f;
constexpr float MOUNT_SIZE = 80.0f;
constexpr float PLATE_WIDTH = 360.0f;
constexpr float PLATE_HEIGHT = 150.0f;
constexpr int LABEL_FONT_SIZE = 48;
constexpr engine::Color LABEL_COLOR{0xF1 / 255.0f, 0xFA / 255.0f, 0xEE / 255.0f, 1.0f};

// The folded (hidden) pose, in degrees; a swing out turns each part by the sum of its two angles.
// Side arm from the right: the back arm points down along the edge and the front arm folds away
// under it; shown, they reach in towards the left (215 and 192 degrees) with the plate upright.
constexpr float SIDE_BACK_ARM_FOLDED = 270.0f;
constexpr float SIDE_FRONT_ARM_FOLDED = 300.0f;
constexpr float SIDE_BUTTON_FOLDED = 235.0f;
// Top arm: along the top edge, shown pointing straight down.
constexpr float TOP_ARM_FOLDED = 0.0f;
constexpr float TOP_BUTTON_FOLDED = 120.0f;
// Bottom arm: folded under the bottom edge, shown pointing straight up.
constexpr float BOTTOM_ARM_FOLDED = 210.0f;
constexpr float BOTTOM_BUTTON_FOLDED = 150.0f;

void SetAngle(engine::RectTransform& rect, float degrees) {
    rect.transform().SetLocalEulerAngles({0, 0, degrees});
}

// An arm segment turning on its left hole, with the nut on its right hole as first child.
engine::RectTransform* MakeArm(const char* name, const char* nutName, engine::Transform& screwPoint,
                               float length, const char* sprite, float foldedAngle) {
    engine::RectTransform* arm =
        TemplateParts::Centred(name, &screwPoint, {length, ARM_THICKNESS}, {}, {HOLE_INSET / length, 0.5f});
    TemplateParts::AddImage(arm, sprite);
    SetAngle(*arm, foldedAngle);
    engine::RectTransform* nut = TemplateParts::Centred(nutName, &arm->transform(), {NUT_SIZE, NUT_SIZE});
    // Anchored on the arm's pivot, so the offset is the distance between the two holes.
    nut->SetAnchors(arm->pivot(), arm->pivot());
    nut->SetAnchoredPosition({length - 2.0f * HOLE_INSET, 0.0f});
    TemplateParts::AddImage(nut, WidgetTemplates::ARM_NUT_SPRITE);
    return arm;
}

// The button plate, hanging from (or standing on) its screw point, with its label.
void MakeButton(engine::Transform& screwPoint, bool standing, float foldedAngle) {
    const float hold = 0.13f; // the plate's edge a little inside, where the arm holds it
    engine::RectTransform* plate = TemplateParts::Centred("Button", &screwPoint, {PLATE_WIDTH, PLATE_HEIGHT},
                                                          {}, {0.5f, standing ? hold : 1.0f - hold});
    // Only the plate catches presses; the arm never hides anything from the pointer.
    TemplateParts::AddImage(plate, WidgetTemplates::BUTTON_PLATE_SPRITE, engine::Color::White(), true);
    plate->gameObject().AddComponent<MenuButton>();
    SetAngle(*plate, foldedAngle);
    engine::RectTransform* label =
        TemplateParts::Centred("Label", &plate->transform(), {PLATE_WIDTH - 60.0f, PLATE_HEIGHT - 40.0f});
    auto* text = label->gameObject().AddComponent<engine::RichText>();
    text->SetFontSize(LABEL_FONT_SIZE);
    text->SetBold(true);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetColor(LABEL_COLOR);
}

engine::GameObject* BuildSideArm(const char* name, engine::Transform* parent, bool fromLeft) {
    // Mirrored from the left: a direction angle a becomes 180 - a, a turn of the plate becomes -a.
    auto side = [fromLeft](float angle) { return fromLeft ? 180.0f - angle : angle; };
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    root->AddComponent<engine::RectTransform>()->SetSizeDelta({0.0f, 0.0f});

    engine::RectTransform* back =
        TemplateParts::Centred(AnimatedButton::BACK_SCREW_POINT, &root->transform(), {0.0f, 0.0f});
    MakeArm("BackArm", "BackNutPoint", back->transform(), BACK_ARM_LENGTH, WidgetTemplates::ARM_BACK_SPRITE,
            side(SIDE_BACK_ARM_FOLDED));
    TemplateParts::AddImage(TemplateParts::Centred("Mount", &back->transform(), {MOUNT_SIZE, MOUNT_SIZE}),
                            WidgetTemplates::ARM_MOUNT_SPRITE);

    engine::RectTransform* front =
        TemplateParts::Centred(AnimatedButton::FRONT_SCREW_POINT, &root->transform(), {0.0f, 0.0f});
    MakeArm("FrontArm", "FrontNutPoint", front->transform(), FRONT_ARM_LENGTH,
            WidgetTemplates::ARM_FRONT_SPRITE, side(SIDE_FRONT_ARM_FOLDED));

    engine::RectTransform* buttonPoint =
        TemplateParts::Centred(AnimatedButton::BUTTON_SCREW_POINT, &root->transform(), {0.0f, 0.0f});
    MakeButton(buttonPoint->transform(), false, fromLeft ? -SIDE_BUTTON_FOLDED : SIDE_BUTTON_FOLDED);

    auto* button = root->AddComponent<AnimatedButton>();
    button->FromLeft = fromLeft;
    return root;
}

template <class T>
engine::GameObject* BuildVerticalArm(const char* name, engine::Transform* parent, bool standing,
                                     float armFolded, float buttonFolded) {
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    root->AddComponent<engine::RectTransform>()->SetSizeDelta({0.0f, 0.0f});

    engine::RectTransform* front =
        TemplateParts::Centred(T::FRONT_SCREW_POINT, &root->transform(), {0.0f, 0.0f});
    MakeArm("FrontArm", "FrontNutPoint", front->transform(), BACK_ARM_LENGTH,
            WidgetTemplates::ARM_BACK_SPRITE, armFolded);
    TemplateParts::AddImage(TemplateParts::Centred("Mount", &front->transform(), {MOUNT_SIZE, MOUNT_SIZE}),
                            WidgetTemplates::ARM_MOUNT_SPRITE);

    engine::RectTransform* buttonPoint =
        TemplateParts::Centred(T::BUTTON_SCREW_POINT, &root->transform(), {0.0f, 0.0f});
    MakeButton(buttonPoint->transform(), standing, buttonFolded);

    root->AddComponent<T>();
    return root;
}

} // namespace

void WidgetTemplates::Register() {
    auto& templates = engine::Templates::Instance();
    templates.Register(ANIMATED_BUTTON, [](engine::Transform* parent) {
        return BuildSideArm(ANIMATED_BUTTON, parent, false);
    });
    templates.Register(ANIMATED_BUTTON_FROM_LEFT, [](engine::Transform* parent) {
        return BuildSideArm(ANIMATED_BUTTON_FROM_LEFT, parent, true);
    });
    templates.Register(TOP_ANIMATED_BUTTON, [](engine::Transform* parent) {
        return BuildVerticalArm<TopAnimatedButton>(TOP_ANIMATED_BUTTON, parent, false, TOP_ARM_FOLDED,
                                                   TOP_BUTTON_FOLDED);
    });
    templates.Register(BOTTOM_ANIMATED_BUTTON, [](engine::Transform* parent) {
        return BuildVerticalArm<BottomAnimatedButton>(BOTTOM_ANIMATED_BUTTON, parent, true, BOTTOM_ARM_FOLDED,
                                                      BOTTOM_BUTTON_FOLDED);
    });
}

} // namespace game
