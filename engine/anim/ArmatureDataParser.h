#pragma once
// Reads skeleton and texture atlas files (the formats described in ArmatureFactory.h) into data.
// Pure: no engine, no files. Anything malformed throws std::runtime_error saying what and where.

#include "engine/anim/SkeletonData.h"
#include "engine/anim/TextureAtlasData.h"

#include <string>
#include <string_view>

namespace engine {

class ArmatureDataParser {
public:
    /// `scale` turns the file's pixels into world units (0.01 for 100 pixels per unit).
    static SkeletonData ParseSkeleton(std::string_view text, float scale, const std::string& path);
    /// `scale` is atlas pixels per skeleton pixel, usually 1.
    static TextureAtlasData ParseTextureAtlas(std::string_view text, float scale, const std::string& path);
};

} // namespace engine
