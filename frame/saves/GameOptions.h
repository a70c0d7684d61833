#pragma once
// The player's options as saved in the settings file.

#include "frame/text/SystemLanguage.h"

#include <nlohmann/json_fwd.hpp>

namespace game {

class GameOptions {
public:
    float SfxVolume{0.0f};
    float MusicVolume{0.0f};
    bool MenuMusic{false};
    /// The engine's language code.
    game::SystemLanguage Language{static_cast<game::SystemLanguage>(0)};
    bool IsGamesPlatformEnabled{false};
    bool HasAskedForGamesPlatform{false};

    void FromJson(const nlohmann::json& json);
    nlohmann::ordered_json ToJson() const;
};

} // namespace game
