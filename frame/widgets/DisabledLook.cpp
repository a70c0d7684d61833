#include "frame/widgets/DisabledLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace game {

void DisabledLook::SetInteractable(engine::Button& button, bool interactable) {
    button.SetInteractable(interactable);
    const float alpha = interactable ? 1.0f : DISABLED_ALPHA;
    auto fade = [alpha](engine::Graphic& graphic) {
        engine::Color color = graphic.color();
        color.a = alpha;
        graphic.SetColor(color);
    };
    // The plate and the labels; other pictures under the button (a loader) keep their own fades.
    if (auto* plate = button.gameObject().GetComponent<engine::Image>())
        fade(*plate);
    for (engine::RichText* text : button.gameObject().GetComponentsInChildren<engine::RichText>(true))
        fade(*text);
    for (engine::Text* text : button.gameObject().GetComponentsInChildren<engine::Text>(true))
        fade(*text);
}

} // namespace game
