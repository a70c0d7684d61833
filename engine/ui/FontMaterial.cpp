/*
 * Keeps the two outline properties and maps property names onto them, with a warning when a setter
 * gets an unknown name. The default material lives in the current engine's local storage, so
 * everyone asking for it there shares one object.
 */
#include "engine/ui/FontMaterial.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <string>

namespace engine {

namespace {
constexpr const char* TAG = "FontMaterial";

struct DefaultMaterial {
    std::shared_ptr<FontMaterial> material = std::make_shared<FontMaterial>();
};
} // namespace

// Without a current engine each call makes a fresh material that is not shared.
std::shared_ptr<FontMaterial> FontMaterial::Default() {
    if (!Engine::HasCurrent())
        return std::make_shared<FontMaterial>();
    return Engine::Current().Local<DefaultMaterial>().material;
}

void FontMaterial::SetColor(std::string_view property, Color color) {
    if (property == OUTLINE_COLOR)
        outlineColor_ = color;
    else
        Log::Warning(TAG, "no colour property " + std::string(property));
}

Color FontMaterial::GetColor(std::string_view property) const {
    return property == OUTLINE_COLOR ? outlineColor_ : Color::Black();
}

void FontMaterial::SetFloat(std::string_view property, float value) {
    // Negative widths are stored as 0.
    if (property == OUTLINE_WIDTH)
        outlineWidth_ = value < 0.0f ? 0.0f : value;
    else
        Log::Warning(TAG, "no number property " + std::string(property));
}

float FontMaterial::GetFloat(std::string_view property) const {
    return property == OUTLINE_WIDTH ? outlineWidth_ : 0.0f;
}

} // namespace engine
