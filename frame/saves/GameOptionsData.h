#pragma once
// The running options (data asset "GameOptionsData"): one instance for the run, authored defaults
// in content/DataAssets/GameOptionsData.json, overwritten from the settings file when it holds options.

#include "engine/assets/DataAssets.h"
#include "frame/text/SystemLanguage.h"

#include <nlohmann/json_fwd.hpp>

namespace game {

class GameOptionsData : public engine::DataAsset {
public:
    static constexpr const char* NAME = "GameOptionsData";

    /// Effects volume, 0 to 1.
    float SfxVolume = 1.0f;
    /// Music volume, 0 to 1.
    float MusicVolume = 1.0f;
    bool IsMenuMusicEnabled = true;
    game::SystemLanguage Language = game::SystemLanguage::Unknown;
    bool IsGamesPlatformEnabled = false;
    bool HasAskedForGamesPlatform = false;

    void FromJson(const nlohmann::json& json) override;
};

} // namespace game
