#pragma once
// Base of the two decor item kinds of a description file.

#include "frame/records/DecorPosition.h"

#include <nlohmann/json_fwd.hpp>

namespace game {

class AbstractLevelDecorItem {
public:
    /// World position of the item.
    game::DecorPosition DecorPosition{};
    /// Uniform scale; a negative value mirrors the item horizontally.
    float Scale{0.0f};
    /// Drawing order.
    int OrderInLayer{0};

    virtual ~AbstractLevelDecorItem() = default;
    virtual void FromJson(const nlohmann::json& json);
};

} // namespace game
