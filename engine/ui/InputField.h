#pragma once
// A one-line text the player types in (the latency in milliseconds, a comment, a mail address).
// A press on an interactable field selects it and gives it the keyboard focus: text entry starts
// (TextInput), the caret shows at the end of the text and blinks, and what is typed
// (Input::inputString()) goes in at the caret; '\b' erases the character before the caret, Left,
// Right, Home and End move it, Delete erases the character after it, and a press on the focused
// field puts it at the nearest character. Return ('\n') or a press anywhere else ends the edit:
// the selection is cleared, text entry stops and onEndEdit runs with the text.
//
// Every change, typed or set, runs onValueChanged with the new text. Typed characters that the
// content type refuses, or that would pass the character limit, are dropped; a text set from code
// is filtered the same way. Control characters never enter. The text is shown on the text
// component as written (its rich-text tags off, so typed tags show as typed); the placeholder
// graphic is shown only while the text is empty.

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiValueEvent.h"

#include <string>
#include <string_view>

namespace engine {

class InputField : public Selectable {
public:
    enum class ContentType {
        Standard,
        /// Digits, with one '-' at the start.
        IntegerNumber,
        /// Digits and one '.', with one '-' at the start.
        DecimalNumber,
    };
    static constexpr float DEFAULT_CARET_BLINK_RATE = 0.85f;

    const std::string& text() const { return text_; }
    /// Filtered by the content type and the limit; onValueChanged runs when the text changes.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    /// Characters (code points) at most; 0 for no limit. A longer text is cut.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    ContentType contentType() const { return contentType_; }
    /// The text is filtered again.
    void SetContentType(ContentType type);

    RichText* textComponent() const { return textComponent_.Get(); }
    /// Turns the component's rich-text tags off.
    void SetTextComponent(RichText* text);
    Graphic* placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    /// Caret index, in characters from the start.
    int caretPosition() const { return caret_; }
    void SetCaretPosition(int position);
    /// Blinks per second; 0 keeps it on.
    float caretBlinkRate() const { return caretBlinkRate_; }
    void SetCaretBlinkRate(float rate) { caretBlinkRate_ = rate < 0.0f ? 0.0f : rate; }
    Color caretColor() const { return caretColor_; }
    void SetCaretColor(Color color) { caretColor_ = color; }

    /// Has the keyboard focus.
    bool isFocused() const { return focused_; }

    UiValueEvent<std::string>& onValueChanged() { return onValueChanged_; }
    UiValueEvent<std::string>& onEndEdit() { return onEndEdit_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;
    void OnPointerDown() override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnUpdateSelected() override;

private:
    /// Whether `c` may go in at `position` of `current` (`length` characters long).
    bool Accepts(std::string_view current, int length, int position, char32_t c) const;
    std::string Filter(std::string_view text) const;
    void Apply(std::string text, bool notify);
    void Insert(char32_t c);
    void Erase(int position);
    void Changed();
    void UpdateDisplay();
    int Length() const;

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    Handle<RichText> textComponent_;
    Handle<Graphic> placeholder_;
    int caret_ = 0;
    float caretBlinkRate_ = DEFAULT_CARET_BLINK_RATE;
    Color caretColor_ = Color{0.2f, 0.2f, 0.2f, 1.0f};
    bool focused_ = false;
    float blinkStart_ = 0.0f;
    bool displayDirty_ = true;
    UiValueEvent<std::string> onValueChanged_;
    UiValueEvent<std::string> onEndEdit_;
};

} // namespace engine
