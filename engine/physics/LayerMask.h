#pragma once
// Named physics layers. A game object's layer (0 to 31) is its collider's category bit 1 << layer;
// masks are plain ints with one bit per layer.

#include <initializer_list>
#include <string_view>

namespace engine {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;

    /// The layer of that name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    /// The name of a layer, or an empty text for an unnamed one.
    static std::string_view LayerToName(int layer);
    /// The mask of the named layers; unknown names add nothing (and are logged).
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names> static int GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
};

} // namespace engine
