#pragma once
// A flat sprite decor item (elements of "decors").

#include "frame/records/AbstractLevelDecorItem.h"

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace game {

class LevelDecorItem : public AbstractLevelDecorItem {
public:
    /// Resource path of the sprite; also the object name.
    std::string ImageName{};
    /// Vertical parallax factor.
    float ParallaxSpeed{0.0f};

    void FromJson(const nlohmann::json& json) override;
};

} // namespace game
