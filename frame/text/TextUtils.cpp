/*
 * Recolours an outline through the shared material while the object is inactive, then gives the
 * object back its own active flag.
 */
#include "frame/text/TextUtils.h"

#include "engine/core/GameObject.h"

namespace game {

void TextUtils::ChangeOutline(engine::RichText& text, engine::Color color) {
    engine::GameObject& object = text.gameObject();
    bool wasActive = object.activeSelf();
    object.SetActive(false);
    text.fontSharedMaterial()->SetColor(OUTLINE_COLOR, color);
    object.SetActive(wasActive);
}

} // namespace game
