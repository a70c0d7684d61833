/*
 * Converts between layer names and numbers by scanning one constant table, and builds bit masks on
 * top of the name lookup. Table order matters only if two lines share a name or number, since the
 * first match wins.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Log.h"

#include <array>
#include <string>

namespace engine {

namespace {

struct NamedLayer {
    int index;
    std::string_view name;
};

// The layer table. Add a line to name another layer; 12 is the flat decor's layer, set by number.
constexpr std::array kLayers{
    NamedLayer{0, "Default"},
    NamedLayer{1, "TransparentFX"},
    NamedLayer{2, "Ignore Raycast"},
    NamedLayer{5, "UI"},
    NamedLayer{8, "Enemies"},
    NamedLayer{9, "Workers"},
    NamedLayer{10, "FingerTap"},
    NamedLayer{11, "Scaffolding"},
    NamedLayer{13, "Tower"},
    NamedLayer{14, "LevelButton"},
    NamedLayer{15, "LevelDescriptionPanel"},
    NamedLayer{16, "MapTutorialButton"},
};

} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    for (const NamedLayer& l : kLayers)
        if (l.name == name)
            return l.index;
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    for (const NamedLayer& l : kLayers)
        if (l.index == layer)
            return l.name;
    return {};
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        // An unknown name is left out before the shift, which would be undefined for -1; the names
        // after it still count.
        if (layer < 0) {
            Log::Warning("LayerMask", "unknown layer name \"" + std::string(name) + "\"");
            continue;
        }
        // "Enemies" (8) and "Workers" (9) give 256 | 512 = 768.
        mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

} // namespace engine
