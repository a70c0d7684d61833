#pragma once
// The desktop games-platform service's leaderboard screen: an overlay canvas over the current
// scene with the leaderboard's best rows (the signed-in player's row marked, and added below
// when it is further down), or, without an identifier, every leaderboard with the player's rank.
// Close, or a tap beside the panel, removes it; a scene change takes it away too. One at a time.

#include "engine/core/Component.h"
#include "engine/platform/GamesPlatformService.h"

#include <optional>
#include <string>

namespace engine {

class DesktopGamesPlatformService;
class Transform;

class DesktopLeaderboardScreen : public Component {
public:
    static constexpr const char* OBJECT_NAME = "LeaderboardScreen";
    static constexpr int SORTING_ORDER = 30000;
    static constexpr int MAX_ROWS = 10;

    /// Builds the screen in the current scene, replacing one already shown.
    static DesktopLeaderboardScreen* Show(const DesktopGamesPlatformService& service,
                                          const std::optional<std::string>& leaderboardId);
    /// The screen shown now, or null.
    static DesktopLeaderboardScreen* Current();
    void Close();

    /// What the rows say, top to bottom, each "RANK|NAME|SCORE" (tests read it).
    const std::vector<std::string>& Rows() const { return rows; }
    const std::string& Title() const { return title; }

    /// "Level_07_Hard" is shown as "Level 07 Hard".
    static std::string TitleOf(const std::string& leaderboardId);

private:
    void Build(const DesktopGamesPlatformService& service, const std::optional<std::string>& leaderboardId);
    void AddRow(Transform& panel, int index, const std::string& rank, const std::string& name,
                const std::string& score, bool highlighted);

    std::vector<std::string> rows;
    std::string title;
};

} // namespace engine
