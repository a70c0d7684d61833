/*
 * Turns a catalogue text into a checked list of locations and answers lookups by key and by label.
 * Parse goes through the entries in order and throws at the first bad one, so it returns a
 * catalogue only when the whole list has passed. The lookups then scan that list from the front;
 * no index is kept, so their cost grows with its length.
 */
#include "engine/assets/AddressablesCatalog.h"

#include "engine/assets/BoundedJson.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {

namespace {

[[noreturn]] void Fail(const std::string& sourceName, const std::string& what) {
    throw std::runtime_error(sourceName + ": " + what);
}

} // namespace

// The match is exact, case included: "sprite" gives nullopt, which Parse turns into an error.
std::optional<AddressableKind> AddressablesCatalog::KindFromName(std::string_view name) {
    if (name == "Template")
        return AddressableKind::Template;
    if (name == "Sprite")
        return AddressableKind::Sprite;
    if (name == "Text")
        return AddressableKind::Text;
    return std::nullopt;
}

AddressablesCatalog AddressablesCatalog::Parse(std::string_view json, const std::string& sourceName) {
    nlohmann::json root;
    try {
        root = BoundedJson::Parse(json, sourceName);
    } catch (const BoundedJson::Error& e) {
        // The parser's message already begins with the source name, so it is passed on without
        // Fail's prefix.
        throw std::runtime_error(e.what());
    }
    if (!root.is_object())
        Fail(sourceName, "the catalogue is not a JSON object");
    auto list = root.find("locations");
    // A missing list makes an empty catalogue; one of the wrong type is an error.
    if (list == root.end())
        return {};
    if (!list->is_array())
        Fail(sourceName, "\"locations\" is not a list");

    std::vector<ResourceLocation> locations;
    locations.reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        const std::string where = "location " + std::to_string(i);
        if (!entry.is_object())
            Fail(sourceName, where + " is not an object");
        auto key = entry.find("key");
        // The type is tested before the value is read, because get<std::string>() throws the
        // library's own exception on anything but a string.
        if (key == entry.end() || !key->is_string() || key->get<std::string>().empty())
            Fail(sourceName, where + " has no \"key\"");
        auto kindName = entry.find("kind");
        if (kindName == entry.end() || !kindName->is_string())
            Fail(sourceName, where + " has no \"kind\"");
        auto kind = KindFromName(kindName->get<std::string>());
        if (!kind)
            Fail(sourceName, where + " has the unknown kind \"" + kindName->get<std::string>() + "\"");

        ResourceLocation location;
        location.primaryKey = key->get<std::string>();
        location.kind = *kind;
        // The key stands in until a "path" replaces it: key "A" alone gives internalId "A", and
        // with "path": "B" it gives "B".
        location.internalId = location.primaryKey;
        if (auto path = entry.find("path"); path != entry.end()) {
            if (!path->is_string() || path->get<std::string>().empty())
                Fail(sourceName, where + " has an empty \"path\"");
            location.internalId = path->get<std::string>();
        }
        if (auto labels = entry.find("labels"); labels != entry.end()) {
            if (!labels->is_array())
                Fail(sourceName, where + ": \"labels\" is not a list");
            for (const auto& label : *labels) {
                if (!label.is_string())
                    Fail(sourceName, where + ": a label is not a text");
                location.labels.push_back(label.get<std::string>());
            }
        }
        locations.push_back(std::move(location));
    }
    return AddressablesCatalog(std::move(locations));
}

// Parse accepts duplicate keys; the later ones are never returned here but still appear in
// WithLabel. The pointer leads into this catalogue's own list, so it must not outlive the
// catalogue.
const ResourceLocation* AddressablesCatalog::Find(const std::string& key) const {
    for (const auto& location : locations_)
        if (location.primaryKey == key)
            return &location;
    return nullptr;
}

// Returns copies, which stay valid after the catalogue is gone.
std::vector<ResourceLocation> AddressablesCatalog::WithLabel(const std::string& label) const {
    std::vector<ResourceLocation> found;
    for (const auto& location : locations_)
        if (location.HasLabel(label))
            found.push_back(location);
    return found;
}

} // namespace engine
