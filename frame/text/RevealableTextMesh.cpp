/*
 * Passes the reveal's calls on to the rich text, looking the handle up on each call because the
 * text may be destroyed between two steps.
 */
#include "frame/text/RevealableTextMesh.h"

namespace game {

int RevealableTextMesh::GetCharacterCount() const {
    engine::RichText* text = text_.Get();
    return text != nullptr ? text->characterCount() : 0;
}

void RevealableTextMesh::SetMaxVisibleCharacters(int count) {
    if (engine::RichText* text = text_.Get())
        text->SetMaxVisibleCharacters(count);
}

void RevealableTextMesh::Refresh() {
    if (engine::RichText* text = text_.Get())
        text->ForceMeshUpdate();
}

float RevealableTextMesh::GetAlpha() const {
    engine::RichText* text = text_.Get();
    // Not 0, which Reveal would take for a hidden text.
    return text != nullptr ? text->alpha() : 1.0f;
}

void RevealableTextMesh::SetAlpha(float alpha) {
    if (engine::RichText* text = text_.Get())
        text->SetAlpha(alpha);
}

} // namespace game
