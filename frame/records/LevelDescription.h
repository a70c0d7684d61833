#pragma once
// The description file of a level.

#include "frame/records/LevelAudioTrack.h"
#include "frame/records/PlayableDescription.h"

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace game {

class LevelDescription : public PlayableDescription {
public:
    /// City shown on the level panel.
    int CityNumber{0};
    /// Number in the level list, from 1.
    int LevelNumber{0};
    /// Display name; the panel shows the part before the first "-".
    std::string Name{};
    /// The monument built.
    std::string MonumentName{};
    /// Difficulty shown on the level panel, from 1.
    int DifficultyStars{0};
    /// The music track.
    game::LevelAudioTrack LevelAudioTrack{};

    void FromJson(const nlohmann::json& json) override;
};

} // namespace game
