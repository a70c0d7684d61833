#pragma once
// One entry of the addressable catalogue: where the content of a location key lives and what kind
// of content it is. Loads by key or by location resolve through it.

#include <algorithm>
#include <string>
#include <vector>

namespace engine {

enum class AddressableKind {
    /// An object template registered with Templates under `internalId`.
    Template,
    /// An SVG or PNG sprite resource.
    Sprite,
    /// A JSON (or other text) resource.
    Text,
};

struct ResourceLocation {
    /// The location key callers ask for ("Hit/DamagingHit.prefab", "UI/HeartOn").
    std::string primaryKey;
    /// The resource path behind it; the key itself unless the catalogue says otherwise.
    std::string internalId;
    AddressableKind kind = AddressableKind::Template;
    std::vector<std::string> labels;

    bool HasLabel(const std::string& label) const {
        return std::find(labels.begin(), labels.end(), label) != labels.end();
    }
    bool operator==(const ResourceLocation&) const = default;
};

} // namespace engine
