#pragma once
// One page of the paged tutorial shown before a level.

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace game {

class LevelTutorialPage {
public:
    /// Name of the page's asset under "TutorialData/".
    std::string Name{};

    void FromJson(const nlohmann::json& json);
};

} // namespace game
