/*
 * Finds an atlas part by exact name; the first match wins, null without one.
 */
#include "engine/anim/TextureAtlasData.h"

namespace engine {

const AtlasPart* TextureAtlasData::FindPart(std::string_view partName) const {
    for (const AtlasPart& p : parts)
        if (p.name == partName)
            return &p;
    return nullptr;
}

} // namespace engine
