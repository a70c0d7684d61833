/*
 * Measures a rich text as if fully revealed, whatever its current character limit.
 */
#include "frame/text/TextMeshHelper.h"

#include "engine/core/Engine.h"

namespace game {

TextMeshHelper& TextMeshHelper::Instance() {
    return engine::Engine::Current().Local<TextMeshHelper>();
}

engine::Vec2 TextMeshHelper::GetTextBoxSize(engine::RichText& text) const {
    // The limit is not put back, so a partly revealed text shows whole afterwards.
    text.SetMaxVisibleCharacters(engine::RichText::ALL_CHARACTERS);
    text.ForceMeshUpdate();
    return text.GetRenderedValues();
}

} // namespace game
