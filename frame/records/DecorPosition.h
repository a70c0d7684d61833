#pragma once
// A world position in a description file (decor items, the tower's ground point).

#include <nlohmann/json_fwd.hpp>

namespace game {

class DecorPosition {
public:
    float X{0.0f};
    float Y{0.0f};

    void FromJson(const nlohmann::json& json);
};

} // namespace game
