#pragma once
// The description file of a playable (a level or a narrative tutorial).

#include "frame/records/LevelDecorItem.h"
#include "frame/records/LevelDecorPrefabItem.h"
#include "frame/records/RhythmConfig.h"
#include "frame/records/TowerDescription.h"

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace game {

class PlayableDescription {
public:
    /// The name under which the playable's files are found.
    std::string CodeName{};
    /// Floors of the tower to build.
    game::TowerDescription TowerDescription{};
    /// Image decor.
    std::vector<game::LevelDecorItem> levelDecorItems{};
    /// Decor built from object templates.
    std::vector<game::LevelDecorPrefabItem> levelDecorPrefabItems{};
    /// Tempo and structure.
    game::RhythmConfig RhythmConfig{};
    /// An endless level: no time limit, ends only by a loss.
    bool PlayIndefinitely{false};

    virtual ~PlayableDescription() = default;
    virtual void FromJson(const nlohmann::json& json);
};

} // namespace game
