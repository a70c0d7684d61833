#pragma once
// How rich texts draw their letters beyond their own colours: the outline around every letter.
// Texts hold it shared, so changing it changes every text that holds it. Each engine has one
// default material that texts start with (outline width 0: no outline); texts that need an outline
// of their own get a material of their own.
//
// Properties by name:
//   "_OutlineColor"  colour of the outline (default opaque black)
//   "_OutlineWidth"  outline width in canvas units (default 0)

#include "engine/core/Color.h"

#include <memory>
#include <string_view>

namespace engine {

class FontMaterial {
public:
    static constexpr const char* OUTLINE_COLOR = "_OutlineColor";
    static constexpr const char* OUTLINE_WIDTH = "_OutlineWidth";

    /// The current engine's default material.
    static std::shared_ptr<FontMaterial> Default();

    /// A colour property; an unknown name logs a warning and changes nothing.
    void SetColor(std::string_view property, Color color);
    /// Opaque black for an unknown name.
    Color GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;

    Color outlineColor() const { return outlineColor_; }
    /// Canvas units, 0 for none.
    float outlineWidth() const { return outlineWidth_; }

private:
    Color outlineColor_ = Color::Black();
    float outlineWidth_ = 0.0f;
};

} // namespace engine
