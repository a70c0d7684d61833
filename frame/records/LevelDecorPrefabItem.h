#pragma once
// A decor item built from an object template (elements of "prefabDecors").

#include "frame/records/AbstractLevelDecorItem.h"
#include "frame/records/LevelDecorAnimation.h"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace game {

class LevelDecorPrefabItem : public AbstractLevelDecorItem {
public:
    /// Location key of the object template.
    std::string PrefabResourceKey{};
    /// Degrees around the depth axis; 0 keeps the template's.
    float zRotation{0.0f};
    /// None: the item stands still.
    std::optional<game::LevelDecorAnimation> DecorAnimation{};

    void FromJson(const nlohmann::json& json) override;
};

} // namespace game
