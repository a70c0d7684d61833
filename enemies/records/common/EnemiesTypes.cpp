/*
 * Builds the manager settings of each enemy kind present in a JSON object. FromJson runs ReadKind
 * once per key, each with its own optional to fill. ReadKind reads the quantity first and only
 * then constructs the record, so a bad quantity throws before the optional is touched.
 */
#include "enemies/records/common/EnemiesTypes.h"

#include "frame/records/JsonReader.h"

#include <type_traits>

namespace game {

namespace {

// Each kind takes its quantity in its constructor, but the saboteur's is built without one.
template <class C> void ReadKind(const nlohmann::json& json, const char* key, std::optional<C>& out) {
    auto it = json.find(key);
    // A missing or null kind leaves its optional as it was, which is empty on a fresh object.
    if (it == json.end() || it->is_null())
        return;
    if (!it->is_object())
        throw JsonReader::FieldError(key, std::string("expected an object, not ") + it->type_name());
    EnemyQuantityConfiguration quantity;
    try {
        JsonReader::Read(*it, "quantity", quantity);
    } catch (const JsonReader::FieldError& e) {
        // The inner error knows only the field within the kind, so the kind's key is added to it.
        throw e.Prefixed(key);
    }
    if constexpr (std::is_constructible_v<C, EnemyQuantityConfiguration>) {
        out.emplace(quantity);
    } else {
        out.emplace();
        out->EnemyQuantity = quantity;
    }
}

} // namespace

void EnemiesTypes::FromJson(const nlohmann::json& json) {
    // Without this check, find on an array or a number would match nothing and the record would
    // read as having no kinds.
    JsonReader::RequireObject(json);
    ReadKind(json, "horlobomb", HorlobombManagerConfiguration);
    ReadKind(json, "sniffer", SnifferManagerConfiguration);
    ReadKind(json, "dummy", DummyManagerConfiguration);
    ReadKind(json, "saboteur", SaboteurManagerConfiguration);
    ReadKind(json, "desolderer", DesoldererManagerConfiguration);
    ReadKind(json, "thief", ThiefManagerConfiguration);
    ReadKind(json, "zapper", ZapperManagerConfiguration);
}

} // namespace game
