/*
 * Edits one line of text at a caret and mirrors it onto a text component. Typed characters go
 * through Insert and Erase, while text set from code goes through Apply; both paths use Accepts
 * and mark the display dirty. UpdateDisplay later pushes the text out and works the blink. Focus
 * starts in OnSelect and ends in OnDeselect, which also start and stop TextInput.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool IsControl(char32_t c) {
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0);
}
} // namespace

// Counts characters, not bytes. The caret and the limit use this unit, so Utf8::Offset must
// convert before text_ is indexed.
int InputField::Length() const {
    return static_cast<int>(Utf8::Length(text_));
}

// For the number types the rules depend on the place: '-' goes in at position 0, and once a sign
// is there nothing more may be put at position 0, a second sign included.
bool InputField::Accepts(std::string_view current, int length, int position, char32_t c) const {
    if (IsControl(c))
        return false;
    if (characterLimit_ > 0 && length >= characterLimit_)
        return false;
    if (contentType_ == ContentType::Standard)
        return true;
    bool negative = !current.empty() && current.front() == '-';
    if (position == 0 && negative)
        return false; // nothing goes before the sign
    if (c >= '0' && c <= '9')
        return true;
    if (c == '-')
        return position == 0;
    if (c == '.' && contentType_ == ContentType::DecimalNumber)
        return current.find('.') == std::string_view::npos;
    return false;
}

// Each character is judged against what was kept so far, not against the input. As a decimal
// number "1-2.5.3" becomes "12.53": the '-' is not at the start and the second '.' is one too
// many. With a limit, the first accepted characters stay.
std::string InputField::Filter(std::string_view text) const {
    std::string out;
    out.reserve(text.size());
    int n = 0;
    for (size_t i = 0; i < text.size();) {
        char32_t c = Utf8::Decode(text, i);
        if (Accepts(out, n, n, c)) {
            Utf8::Append(out, c);
            ++n;
        }
    }
    return out;
}

// The comparison uses the filtered text, so setting something that filters to the present text
// raises no event. The caret moves only when the new text is too short for it.
void InputField::Apply(std::string text, bool notify) {
    std::string filtered = Filter(text);
    if (filtered == text_)
        return;
    text_ = std::move(filtered);
    caret_ = std::min(caret_, Length());
    displayDirty_ = true;
    if (notify)
        onValueChanged_.Invoke(text_);
}

void InputField::SetText(std::string text) {
    Apply(std::move(text), true);
}

void InputField::SetTextWithoutNotify(std::string text) {
    Apply(std::move(text), false);
}

// A negative limit becomes 0, which means no limit.
void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = std::max(0, limit);
    Apply(text_, true);
}

void InputField::SetContentType(ContentType type) {
    contentType_ = type;
    Apply(text_, true);
}

void InputField::SetTextComponent(RichText* text) {
    textComponent_ = text;
    if (text != nullptr)
        text->SetRichText(false);
    displayDirty_ = true;
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    displayDirty_ = true;
}

// Restarting the blink puts the caret in its visible half, so it shows at its new place at once.
void InputField::SetCaretPosition(int position) {
    caret_ = std::clamp(position, 0, Length());
    blinkStart_ = Time::unscaledTime();
}

// The event comes last, when text and caret already agree, because a listener may read or set the
// field.
void InputField::Changed() {
    displayDirty_ = true;
    blinkStart_ = Time::unscaledTime();
    onValueChanged_.Invoke(text_);
}

void InputField::Insert(char32_t c) {
    int length = Length();
    caret_ = std::clamp(caret_, 0, length);
    if (!Accepts(text_, length, caret_, c))
        return;
    std::string bytes; // a character fits the short-string buffer
    Utf8::Append(bytes, c);
    text_.insert(Utf8::Offset(text_, static_cast<size_t>(caret_)), bytes);
    ++caret_;
    Changed();
}

// Leaves the caret where it is, which suits Delete; backspace moves it back before calling.
void InputField::Erase(int position) {
    if (position < 0 || position >= Length())
        return;
    size_t begin = Utf8::Offset(text_, static_cast<size_t>(position));
    size_t end = Utf8::Offset(text_, static_cast<size_t>(position) + 1);
    text_.erase(begin, end - begin);
    Changed();
}

void InputField::OnEnable() {
    displayDirty_ = true;
    UpdateDisplay();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
}

void InputField::OnLateUpdate() {
    UpdateDisplay();
}

// The text is handed over only after a change, however many edits came before, while the caret is
// worked out on every call because it blinks with time.
void InputField::UpdateDisplay() {
    RichText* shown = textComponent_.Get();
    if (displayDirty_) {
        displayDirty_ = false;
        if (shown != nullptr)
            shown->SetText(text_);
        if (Graphic* placeholder = placeholder_.Get())
            placeholder->SetEnabled(text_.empty());
    }
    if (shown == nullptr)
        return;
    bool caretOn = focused_;
    if (caretOn && caretBlinkRate_ > 0.0f) {
        // The caret shows in the first half of each period: at 0.85 blinks per second the period
        // is about 1.18 s, with the caret on for about 0.59 s.
        float period = 1.0f / caretBlinkRate_;
        caretOn = std::fmod(Time::unscaledTime() - blinkStart_, period) < period * 0.5f;
    }
    if (caretOn)
        shown->SetCaret(caret_, caretColor_);
    else if (shown->caretIndex() >= 0)
        shown->HideCaret();
}

void InputField::OnPointerDown() {
    // Read before the base call, which may give the field focus. A press that has just focused it
    // must leave the caret at the end, where OnSelect put it.
    bool wasFocused = focused_;
    Selectable::OnPointerDown();
    EventSystem* events = EventSystem::Instance();
    RichText* shown = textComponent_.Get();
    if (!wasFocused || !focused_ || events == nullptr || shown == nullptr)
        return;
    if (RectTransform* rt = shown->rectTransform()) {
        Vec2 local = rt->ScreenPointToLocalPoint(events->pointerEventData().position);
        SetCaretPosition(shown->CharacterIndexAt(local));
    }
}

void InputField::OnSelect() {
    if (!IsInteractable() || focused_)
        return;
    focused_ = true;
    caret_ = Length();
    blinkStart_ = Time::unscaledTime();
    RectTransform* rt = GetComponent<RectTransform>();
    TextInput::Start(rt != nullptr ? rt->GetScreenRect() : Rect{});
}

void InputField::OnDeselect() {
    if (!focused_)
        return;
    // Cleared before the event, so a listener that causes another deselect returns early and the
    // edit ends once.
    focused_ = false;
    TextInput::Stop();
    if (RichText* shown = textComponent_.Get())
        shown->HideCaret();
    onEndEdit_.Invoke(text_);
}

void InputField::OnUpdateSelected() {
    if (!focused_ || !IsInteractable())
        return;
    int length = Length();
    if (Input::GetKeyDown(KeyCode::Left))
        SetCaretPosition(caret_ - 1);
    if (Input::GetKeyDown(KeyCode::Right))
        SetCaretPosition(caret_ + 1);
    if (Input::GetKeyDown(KeyCode::Home))
        SetCaretPosition(0);
    if (Input::GetKeyDown(KeyCode::End))
        SetCaretPosition(length);
    if (Input::GetKeyDown(KeyCode::Delete))
        Erase(caret_);
    // A listener may end the edit (or disable the field) halfway through what was typed.
    const std::string& typed = Input::inputString();
    for (size_t i = 0; i < typed.size() && focused_;) {
        char32_t c = Utf8::Decode(typed, i);
        if (c == '\b') {
            // The caret steps back first, so listeners run by Erase see it in its final place.
            if (caret_ > 0)
                Erase(--caret_);
        } else if (c == '\n' || c == '\r') {
            if (EventSystem* events = EventSystem::Instance())
                events->SetSelectedGameObject(nullptr);
            // Whatever was typed after the return in the same batch is dropped.
            break;
        } else {
            Insert(c);
        }
    }
}

} // namespace engine
