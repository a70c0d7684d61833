/*
 * Builds the intern's objects in code and registers the builders by name, so that the template
 * registry can create them on demand. Each interface builder lays out rectangles, adds images or
 * text, attaches the component that drives them and fills that component's handles to the parts.
 * The bubble is made so that changing its container's height alone reshapes it, which is what
 * InternAssistantMessageView relies on. Parts that should appear later start transparent,
 * disabled, inactive or scaled to zero.
 */
#include "rhythm/intern/InternTemplates.h"

#include "engine/assets/Templates.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "frame/text/LocalizedText.h"
#include "frame/text/LocalizedTextMesh.h"
#include "frame/widgets/TemplateParts.h"
#include "rhythm/intern/HandAssistantManager.h"
#include "rhythm/intern/InternAssistantAnimation.h"
#include "rhythm/intern/InternAssistantManager.h"
#include "rhythm/intern/InternAssistantMessageView.h"
#include "rhythm/training/TrainingView.h"

namespace game {
namespace {

constexpr engine::Color TEXT_COLOR{0.169f, 0.176f, 0.259f, 1.0f};    // #2B2D42
constexpr engine::Color CAPTION_COLOR{0.114f, 0.208f, 0.341f, 1.0f}; // #1D3557
// Zero alpha, so the bubble and tail are invisible until the view's fade-in raises it.
constexpr engine::Color HIDDEN{1.0f, 1.0f, 1.0f, 0.0f};

// Arguments after name and parent are lower anchor, upper anchor, pivot, size and position. A
// function pointer carries no default arguments, so calls through it have to pass the full list.
constexpr auto MakeRect = &engine::RectTransform::CreateObject;

} // namespace

// The first entry is also the picture BuildTrainingView gives the count image, so reordering the
// list changes that too.
std::vector<std::string> InternTemplates::CountInSprites() {
    return {"UI_training/count_in_4", "UI_training/count_in_3", "UI_training/count_in_2",
            "UI_training/count_in_1"};
}

std::vector<std::string> InternTemplates::CountOutSprites() {
    return {"UI_training/count_out_4", "UI_training/count_out_3", "UI_training/count_out_2",
            "UI_training/count_out_1"};
}

// A plain object instead of a rectangle, since the intern stands in the world and not on a canvas.
engine::GameObject* InternTemplates::BuildIntern(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("InternAssistant", parent);
    root->AddComponent<InternAssistantAnimation>();
    root->AddComponent<InternAssistantManager>();
    return root;
}

engine::GameObject* InternTemplates::BuildSpeechBubble(engine::Transform* parent, bool tailOnLeft) {
    // The root's origin is the bubble's lower middle edge of text; the scene places it.
    engine::RectTransform* root = MakeRect("InternSpeechBubble", parent, {0.5f, 0.5f}, {0.5f, 0.5f},
                                           {0.5f, 0.0f}, {BUBBLE_WIDTH, 0}, {0, 0});
    auto* view = root->gameObject().AddComponent<InternAssistantMessageView>();

    // 960 - 2 * 50 = 860 units. The container has this width and pivots on its bottom edge, so a
    // growing height moves its top up while the bottom stays put.
    const float textWidth = BUBBLE_WIDTH - 2.0f * BUBBLE_PADDING;
    engine::RectTransform* container = MakeRect("Container", &root->transform(), {0.5f, 0.0f}, {0.5f, 0.0f},
                                                {0.5f, 0.0f}, {textWidth, 0}, {0, 0});

    // Stretched 50 units past the container on each side, which gives back the full 960 width. The
    // bubble follows the container's height without code of its own: a text 100 units tall makes
    // it 200 tall.
    engine::RectTransform* bubble =
        TemplateParts::Stretched("Bubble", &container->transform(), {-BUBBLE_PADDING, -BUBBLE_PADDING},
                                 {BUBBLE_PADDING, BUBBLE_PADDING});
    // Fixed caps around a band that only stretches vertically, so the outline stays 6 pixels wide.
    TemplateParts::AddImage(TemplateParts::Stretched("BubbleMiddle", &bubble->transform(),
                                                     {0, BUBBLE_CAP_HEIGHT - 2.0f},
                                                     {0, -(BUBBLE_CAP_HEIGHT - 2.0f)}),
                            BUBBLE_MIDDLE_SPRITE, HIDDEN);
    // The caps are 60 units tall while the band stops 58 units from either end, so they overlap by
    // 2 and leave no seam. In a bubble 200 tall the band runs from 58 to 142 and this cap from 140
    // to 200.
    TemplateParts::AddImage(MakeRect("BubbleTop", &bubble->transform(), {0, 1}, {1, 1}, {0.5f, 1.0f},
                                     {0, BUBBLE_CAP_HEIGHT}, {0, 0}),
                            BUBBLE_TOP_SPRITE, HIDDEN);
    TemplateParts::AddImage(MakeRect("BubbleBottom", &bubble->transform(), {0, 0}, {1, 0}, {0.5f, 0.0f},
                                     {0, BUBBLE_CAP_HEIGHT}, {0, 0}),
                            BUBBLE_BOTTOM_SPRITE, HIDDEN);

    // Leaves 860 - 70 = 790 units for the words.
    engine::RectTransform* textRect =
        TemplateParts::Stretched("MessageText", &container->transform(), {0, 0}, {-TEXT_RIGHT_MARGIN, 0});
    auto* text = textRect->gameObject().AddComponent<engine::RichText>();
    text->SetFontSize(MESSAGE_FONT_SIZE);
    text->SetColor(TEXT_COLOR);
    text->SetAlignment(engine::TextAnchor::UpperLeft);
    // Wrapping at a fixed width makes a longer message taller, not wider, and the height is what
    // ResizeTextContainer passes on to the container.
    text->SetWrap(true);
    // The text does not catch pointer hits, so it cannot block taps meant for what lies behind it.
    text->SetRaycastTarget(false);
    textRect->gameObject().AddComponent<LocalizedTextMesh>()->textKey.emplace(
        InternAssistantMessageView::BLANK_MESSAGE_KEY);

    // Takes 48 units plus the margin of 20, that is 68 of the 70 kept free beside the text.
    // PlaceNextMessageIndicator sets the same corner, pivot and margin after a resize, so a change
    // here has to be made there as well.
    engine::RectTransform* indicator = MakeRect(
        "NextMessageIndicator", &container->transform(), {1, 0}, {1, 0}, {1, 0}, {48, 40},
        {-InternAssistantMessageView::INDICATOR_MARGIN, InternAssistantMessageView::INDICATOR_MARGIN});
    TemplateParts::AddImage(indicator, NEXT_INDICATOR_SPRITE);

    // The tail overlaps the bubble's lower edge by 10 units and covers its outline there; its tip
    // comes near the middle, above an intern standing under the bubble's centre.
    const float tailX = TAIL_OFFSET * (tailOnLeft ? 1.0f : -1.0f);
    // Its pivot is the top edge, placed at -50 + 10 = -40, while the bubble's lower edge is at
    // -50. The left-pointing tail is centred at +100 and spans 30 to 170; the right-pointing one
    // mirrors that on the negative side.
    engine::RectTransform* tail = MakeRect("BubbleQueue", &root->transform(), {0.5f, 0.0f}, {0.5f, 0.0f},
                                           {0.5f, 1.0f}, {140, 112}, {tailX, -BUBBLE_PADDING + 10.0f});
    TemplateParts::AddImage(tail, tailOnLeft ? BUBBLE_TAIL_LEFT_SPRITE : BUBBLE_TAIL_RIGHT_SPRITE, HIDDEN);

    // The view's OnCreate reads the bubble and tail handles and searches the children for the
    // text, so these have to be in place before it runs.
    view->ContainerGameObject = &container->gameObject();
    view->BubbleGameObject = &bubble->gameObject();
    view->BubbleQueueGameObject = &tail->gameObject();
    view->NextMessageIndicatorGameObject = &indicator->gameObject();
    return &root->gameObject();
}

engine::GameObject* InternTemplates::BuildPointingHand(engine::Transform* parent) {
    engine::RectTransform* root =
        MakeRect("PointingHand", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {150, 210}, {0, 0});
    // Centred 40 units above the hand's middle, the halo spans -80 to 160 against the hand's -105
    // to 105, so it surrounds the upper part. It is a sibling of the hand, so switching it off
    // leaves the hand visible.
    engine::RectTransform* halo =
        MakeRect("Halo", &root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {240, 240}, {0, 40});
    TemplateParts::AddImage(halo, HALO_SPRITE);
    halo->gameObject().SetActive(false);
    engine::RectTransform* hand =
        MakeRect("Hand", &root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {150, 210}, {0, 0});
    TemplateParts::AddImage(hand, HAND_SPRITE);
    auto* manager = root->gameObject().AddComponent<HandAssistantManager>();
    manager->HandGameObject = &hand->gameObject();
    manager->HaloGameObject = &halo->gameObject();
    return &root->gameObject();
}

engine::GameObject* InternTemplates::BuildTrainingView(engine::Transform* parent) {
    engine::RectTransform* root = TemplateParts::Stretched("TrainingView", parent, {0, 0}, {0, 0});
    auto* view = root->gameObject().AddComponent<TrainingView>();
    view->StartTrainingSprites = CountInSprites();
    view->EndTrainingSprites = CountOutSprites();

    // Two lines: the warm-up's name and what to do in it, each whole on its line in both languages.
    engine::RectTransform* caption = MakeRect(TRAINING_CAPTION, &root->transform(), {0.5f, 0.5f},
                                              {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 240}, {0, 540});
    auto* text = caption->gameObject().AddComponent<engine::Text>();
    text->SetFontSize(52);
    text->SetBold(true);
    text->SetColor(CAPTION_COLOR);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    caption->gameObject().AddComponent<LocalizedText>();
    // The first count-in step brings it up.
    caption->transform().SetLocalScale({0, 0, 1});

    // Spans 130 to 390 vertically, which leaves 30 units below the caption's lower edge at 420.
    engine::RectTransform* count =
        MakeRect("Count", &root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 260}, {0, 260});
    // The temporary list lives until the end of this statement, so the pointer holds for the call.
    // Storing the pointer first and using it later would leave it dangling. The image is disabled
    // but its object stays active.
    TemplateParts::AddImage(count, CountInSprites().front().c_str())->SetEnabled(false);

    view->TextGameObject = &caption->gameObject();
    view->CountGameObject = &count->gameObject();
    return &root->gameObject();
}

// The registry's builders take just a parent, so the side of the tail is fixed here: two names
// share one builder.
void InternTemplates::Register() {
    engine::Templates& templates = engine::Templates::Instance();
    templates.Register(INTERN, [](engine::Transform* parent) { return BuildIntern(parent); });
    templates.Register(SPEECH_BUBBLE,
                       [](engine::Transform* parent) { return BuildSpeechBubble(parent, true); });
    templates.Register(SPEECH_BUBBLE_RIGHT,
                       [](engine::Transform* parent) { return BuildSpeechBubble(parent, false); });
    templates.Register(POINTING_HAND, [](engine::Transform* parent) { return BuildPointingHand(parent); });
    templates.Register(TRAINING_VIEW, [](engine::Transform* parent) { return BuildTrainingView(parent); });
}

} // namespace game
