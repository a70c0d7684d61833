#pragma once
// The addressable catalogue: every location key with its labels, the resource behind it and its
// kind, read from a JSON text in content/ ("AddressablesCatalog"):
//   {
//     "locations": [
//       {"key": "Hit/DamagingHit.prefab", "kind": "Template", "labels": ["loadedWithLocationKey"]},
//       {"key": "UI/HeartOn", "kind": "Sprite", "path": "UI/HeartOn", "labels": ["loadedWithLocationKey"]}
//     ]
//   }
// "kind" is "Template", "Sprite" or "Text"; "path" defaults to the key; "labels" may be left out.

#include "engine/assets/ResourceLocation.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AddressablesCatalog {
public:
    /// Parses a catalogue text. Throws std::runtime_error naming `sourceName` (and the index of a bad
    /// entry, 0 for the first) when the text does not parse or an entry lacks a key or has an unknown kind.
    static AddressablesCatalog Parse(std::string_view json, const std::string& sourceName);

    AddressablesCatalog() = default;
    explicit AddressablesCatalog(std::vector<ResourceLocation> locations)
        : locations_(std::move(locations)) {}

    const std::vector<ResourceLocation>& locations() const { return locations_; }
    /// The first location whose key equals `key` exactly, or null.
    const ResourceLocation* Find(const std::string& key) const;
    /// Every location carrying the label, in catalogue order.
    std::vector<ResourceLocation> WithLabel(const std::string& label) const;

    static std::optional<AddressableKind> KindFromName(std::string_view name);

private:
    std::vector<ResourceLocation> locations_;
};

} // namespace engine
