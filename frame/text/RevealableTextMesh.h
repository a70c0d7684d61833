#pragma once
// Lets the typewriter reveal (TextReveal) drive an interface rich text. It holds the text by handle:
// once the text is destroyed it reads as an empty, opaque text and ignores what it is told.

#include "engine/core/Handle.h"
#include "engine/ui/RichText.h"
#include "frame/text/IRevealableText.h"

namespace game {

class RevealableTextMesh : public IRevealableText {
public:
    explicit RevealableTextMesh(engine::RichText* text = nullptr) : text_(text) {}

    engine::RichText* text() const { return text_.Get(); }
    void SetText(engine::RichText* text) { text_ = text; }

    int GetCharacterCount() const override;
    void SetMaxVisibleCharacters(int count) override;
    void Refresh() override;
    float GetAlpha() const override;
    void SetAlpha(float alpha) override;

private:
    engine::Handle<engine::RichText> text_;
};

} // namespace game
