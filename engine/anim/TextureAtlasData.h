#pragma once
// Texture atlas data as loaded from one atlas file: which sprite draws each part, at what size and
// around which point. The file format is described in ArmatureFactory.h.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AtlasPart {
    std::string name;
    /// Sprite resource path ("door_transition/door_left").
    std::string sprite;
    /// Size and pivot in the atlas file's pixels; the pivot is measured from the image's top-left
    /// corner, y down, as read off the SVG.
    float width = 0.0f;
    float height = 0.0f;
    float pivotX = 0.0f;
    float pivotY = 0.0f;
};

struct TextureAtlasData {
    /// Resource path it was loaded from.
    std::string path;
    std::string name;
    /// Atlas pixels per skeleton pixel, usually 1.
    float scale = 1.0f;
    std::vector<AtlasPart> parts;

    const AtlasPart* FindPart(std::string_view partName) const;
};

} // namespace engine
