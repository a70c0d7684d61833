/*
 * Builds the rating popup in code: a stretched root with the popup's controller, and under it the
 * hearts view and the feedback form. Small helpers make the labels, checkboxes, arm buttons and
 * text fields. Each view builder adds its controller first, so that the buttons can be bound to
 * it, then stores handles to the finished controls in it. The feedback form and the root end up
 * inactive; the popup swaps the views later.
 */
#include "frontend/rating/RateUsTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "frame/text/LocalizedTextMesh.h"
#include "frame/widgets/AnimatedButton.h"
#include "frame/widgets/WidgetTemplates.h"
#include "frontend/FrontendLayout.h"
#include "frontend/home/HomeScenes.h"
#include "frontend/rating/FeedbackViewManager.h"
#include "frontend/rating/HeartsViewManager.h"
#include "frontend/rating/RateUsViewManager.h"

#include <string>

namespace game {

namespace {

using L = FrontendLayout;

// Colour of the failure line. Channels run from 0 to 1, so 0xEF, which is 239, becomes about 0.94.
constexpr engine::Color BAD{0xEF / 255.0f, 0x47 / 255.0f, 0x6F / 255.0f, 1.0f}; // #EF476F

// Fixes the argument of a one-int method, so that a row of buttons can share one handler and
// differ by index. The callback holds a handle, not the pointer: a click after the target is gone
// does nothing.
template <class T> std::function<void()> Call(T* target, void (T::*operation)(int), int argument) {
    engine::Handle<T> handle(target);
    return [handle, operation, argument] {
        if (T* t = handle.Get())
            (t->*operation)(argument);
    };
}

// The key becomes the object's name and is not passed on to AddLocalizedText, so renaming the
// object would lose the key. The RichText is used unchecked: AddLocalizedText has to leave one on
// the same object.
LocalizedTextMesh* Label(const char* key, engine::Transform& parent, engine::Vec2 size, engine::Vec2 position,
                         int fontSize, bool bold, engine::Color color, engine::TextAnchor alignment) {
    LocalizedTextMesh* text =
        L::AddLocalizedText(*L::MakeRect(key, parent, size, position), fontSize, bold, color);
    auto* rich = text->GetComponent<engine::RichText>();
    rich->SetAlignment(alignment);
    rich->SetWrap(true);
    return text;
}

/// A checkbox button with its label on the right; the box's image.
engine::Image* Checkbox(const std::string& name, const char* labelKey, engine::Transform& parent, float y,
                        std::function<void()> onClick) {
    // Box and label share the same y, so they stay on one line. The box starts with the unticked
    // sprite, which matches the controllers' first state: toggle off, and no reason chosen.
    MenuButton* box = L::MakeButton(name.c_str(), parent, {90, 90}, {-380, y},
                                    HeartsViewManager::CHECKBOX_OFF, nullptr, std::move(onClick));
    Label(labelKey, parent, {700, 90}, {70, y}, 44, false, L::DARK_TEXT, engine::TextAnchor::MiddleLeft);
    return box->GetComponent<engine::Image>();
}

/// A bottom arm button with its label; the arm and the label.
std::pair<AnimatedButton*, LocalizedTextMesh*> Arm(const char* name, engine::Transform& parent, float x,
                                                   const char* labelKey, std::function<void()> onClick) {
    engine::GameObject* arm =
        L::MakeArmButton(WidgetTemplates::BOTTOM_ANIMATED_BUTTON, name, parent, {x, 0.0f},
                         {0.0f, -WidgetTemplates::VERTICAL_MOUNT_MARGIN}, labelKey, std::move(onClick));
    // Without an arm both results are null, and the view's handles then point to nothing;
    // HeartsViewManager::OnStart checks for that before it shows its buttons.
    if (arm == nullptr)
        return {nullptr, nullptr};
    return {arm->GetComponent<AnimatedButton>(), arm->GetComponentInChildren<LocalizedTextMesh>(true)};
}

// Builds a text field from a white panel, the typed text and a placeholder over the same area. The
// InputField goes on last, since it is given both texts.
engine::InputField* Field(const char* name, const char* placeholderKey, engine::Transform& parent,
                          engine::Vec2 size, engine::Vec2 position, int limit) {
    engine::RectTransform* rect = L::MakeRect(name, parent, size, position);
    // The panel takes the presses for the whole field; the typed text inside it is left out of
    // raycasts so that it does not catch them first.
    L::AddPanel(*rect, engine::Color::White())->SetRaycastTarget(true);
    // 40 less in width and 20 less in height keeps the text off the panel's edge: an 880 by 110
    // field has 840 by 90 for its text.
    engine::RectTransform* textRect = L::MakeRect("Text", rect->transform(), {size.x - 40, size.y - 20});
    auto* text = textRect->gameObject().AddComponent<engine::RichText>();
    text->SetFontSize(40);
    text->SetColor(L::DARK_TEXT);
    text->SetAlignment(engine::TextAnchor::UpperLeft);
    text->SetWrap(true);
    text->SetRaycastTarget(false);
    LocalizedTextMesh* placeholder = Label(placeholderKey, rect->transform(), {size.x - 40, size.y - 20}, {},
                                           40, false, L::DARK_TEXT, engine::TextAnchor::UpperLeft);
    auto* placeholderText = placeholder->GetComponent<engine::RichText>();
    // Same colour as the typed text but at 45% opacity, so a hint is not mistaken for an entry.
    placeholderText->SetAlpha(0.45f);
    auto* field = rect->gameObject().AddComponent<engine::InputField>();
    field->SetTextComponent(text);
    field->SetPlaceholder(placeholderText);
    field->SetCharacterLimit(limit);
    field->SetCaretColor(L::DARK_TEXT);
    return field;
}

HeartsViewManager* BuildHearts(engine::Transform& popup) {
    engine::RectTransform* view = L::MakeStretched(RateUsTemplates::HEARTS_VIEW, popup);
    auto* hearts = view->gameObject().AddComponent<HeartsViewManager>();
    // Its title takes two lines: no one-line strip behind it.
    engine::RectTransform* plate = L::MakeRect("HeartsPlate", view->transform(), {960, 820}, {0, 200});
    // The sprite is stretched to the plate's size instead of keeping its own proportions.
    L::AddImage(*plate, HomeScenes::PLAIN_PLATE_SPRITE)->SetPreserveAspect(false);
    plate->gameObject().GetComponent<engine::Image>()->SetRaycastTarget(true);
    engine::Transform& p = plate->transform();
    Label("RateUsTitle", p, {820, 200}, {0, 240}, 56, true, L::FRAME, engine::TextAnchor::MiddleCenter);
    // Hearts sit at x = -340, -170, 0, 170 and 340: steps of 170 for a width of 150 leave gaps of
    // 20. Names count from 1 and the handler's index from 0, so "Heart1" reports 0. All start lit,
    // as the controller starts with 5 hearts.
    for (int i = 0; i < 5; ++i) {
        const std::string name = RateUsTemplates::HEART_PREFIX + std::to_string(i + 1);
        MenuButton* heart = L::MakeButton(name.c_str(), p, {150, 150}, {-340.0f + 170.0f * i, 20},
                                          HeartsViewManager::HEART_ON, nullptr,
                                          Call(hearts, &HeartsViewManager::OnHeartClicked, i));
        // The order of this list matters: OnHeartClicked compares positions in it with the clicked
        // index.
        hearts->Hearts.emplace_back(heart->GetComponent<engine::Image>());
    }
    hearts->DontAskAgainCheckbox = Checkbox(RateUsTemplates::DONT_ASK_AGAIN, "RateUsDontAskAgain", p, -220,
                                            L::Bind(hearts, &HeartsViewManager::OnDontAskAgainToggleClicked));
    auto [validate, validateText] =
        Arm(RateUsTemplates::VALIDATE_BUTTON, view->transform(), 0.38f, "RateUsValidate",
            L::Bind(hearts, &HeartsViewManager::OnValidateButtonClicked));
    // Starts with the later text; ticking the checkbox swaps it for the close text through the
    // label handle stored below.
    auto [later, laterText] =
        Arm(RateUsTemplates::LATER_BUTTON, view->transform(), 0.76f, HeartsViewManager::LATER_TEXT,
            L::Bind(hearts, &HeartsViewManager::OnCloseButtonClicked));
    hearts->ValidateButton = validate;
    hearts->ValidateButtonText = validateText;
    hearts->LaterButton = later;
    hearts->LaterButtonText = laterText;
    return hearts;
}

FeedbackViewManager* BuildFeedback(engine::Transform& popup) {
    engine::RectTransform* view = L::MakeStretched(RateUsTemplates::FEEDBACK_VIEW, popup);
    auto* feedback = view->gameObject().AddComponent<FeedbackViewManager>();
    // Lower than the hearts' plate, as it is taller: it stays clear of the map's top bar, which the
    // dimming overlay covers as under every popup.
    engine::RectTransform* plate = L::MakeRect("FeedbackPlate", view->transform(), {1000, 1300}, {0, 70});
    L::AddImage(*plate, HomeScenes::PLATE_SPRITE)->SetPreserveAspect(false);
    plate->gameObject().GetComponent<engine::Image>()->SetRaycastTarget(true);
    engine::Transform& p = plate->transform();
    // One line in each language, as its strip holds one.
    Label("FeedbackTitle", p, {880, 120}, {0, 480}, 46, true, L::FRAME, engine::TextAnchor::MiddleCenter);
    // Same order as FeedbackViewManager::FeedbackRecaps, because the index sent by a checkbox is
    // the only link between the two lists. A reason added or moved here has to change there too,
    // along with the loop's count of 5.
    static const char* const reasons[] = {"FeedbackReasonEasy", "FeedbackReasonHard", "FeedbackReasonBug",
                                          "FeedbackReasonUnderstanding", "FeedbackReasonOther"};
    // Rows run down from y = 345 to -35: steps of 95 for boxes 90 high leave 5 between them.
    for (int i = 0; i < 5; ++i)
        feedback->FeedbackCheckboxes.emplace_back(
            Checkbox(RateUsTemplates::REASON_PREFIX + std::to_string(i + 1), reasons[i], p,
                     345.0f - 95.0f * i, Call(feedback, &FeedbackViewManager::OnFeedbackChecked, i)));
    // The character limits, 500 for the comment and 120 for the address, are set on the fields
    // themselves, so they apply while the player types.
    feedback->CommentInput = Field(RateUsTemplates::COMMENT_INPUT, "FeedbackCommentPlaceholder", p,
                                   {880, 230}, {0, -210}, RateUsTemplates::COMMENT_LIMIT);
    feedback->EmailInput = Field(RateUsTemplates::EMAIL_INPUT, "FeedbackEmailPlaceholder", p, {880, 110},
                                 {0, -405}, RateUsTemplates::EMAIL_LIMIT);
    // Narrower than the fields: its lines keep clear of the plate's rim.
    LocalizedTextMesh* failure = Label(FeedbackViewManager::FAILURE_TEXT, p, {760, 150}, {0, -535}, 38, true,
                                       BAD, engine::TextAnchor::MiddleCenter);
    failure->gameObject().SetActive(false);
    feedback->FailureText = failure;
    // The two arms use the same positions as the hearts view's, 0.38 and 0.76, so the buttons keep
    // their places when the form replaces the hearts.
    auto [send, sendText] = Arm(RateUsTemplates::SEND_BUTTON, view->transform(), 0.38f, "FeedbackSend",
                                L::Bind(feedback, &FeedbackViewManager::OnSendButtonClicked));
    auto [cancel, cancelText] =
        Arm(RateUsTemplates::CANCEL_BUTTON, view->transform(), 0.76f, "FeedbackCancel",
            L::Bind(feedback, &FeedbackViewManager::OnCancelButtonClicked));
    feedback->SendButton = send;
    feedback->SendButtonText = sendText;
    feedback->CancelButton = cancel;
    // The popup opens on the hearts; RateUsViewManager::ShowFeedbackForm activates this view.
    view->gameObject().SetActive(false);
    return feedback;
}

} // namespace

engine::GameObject* RateUsTemplates::BuildPopup(engine::Transform& canvas) {
    engine::RectTransform* root = L::MakeStretched(POPUP, canvas);
    auto* popup = root->gameObject().AddComponent<RateUsViewManager>();
    // RateUsViewManager::OnStart goes through these two handles to make itself the listener of
    // each view; without them the views' buttons could not close the popup.
    popup->HeartsView = BuildHearts(root->transform());
    popup->FeedbackView = BuildFeedback(root->transform());
    root->gameObject().SetActive(false);
    return &root->gameObject();
}

} // namespace game
