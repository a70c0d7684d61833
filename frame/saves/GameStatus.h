#pragma once
// The progress file's record ("gameStatus").

#include "frame/saves/GameLoopStatus.h"
#include "frame/saves/GamePlayProgress.h"

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

namespace game {

class GameStatus {
public:
    /// Index = game loop.
    std::vector<game::GameLoopStatus> GameLoopStatusList{};
    /// Tutorials: present and false = started, true = completed.
    std::optional<std::map<game::GamePlayProgress, bool>> GamePlayProgressMap{};
    /// The loop being played.
    int SelectedGameLoopIndex{0};
    /// Seconds played, pauses excluded.
    float TotalPlayedTimeInSeconds{0.0f};
    /// The text read held a game-loop list (not written; a new record has its empty list).
    bool HasGameLoopStatusList{true};

    void FromJson(const nlohmann::json& json);
    nlohmann::ordered_json ToJson() const;
};

} // namespace game
