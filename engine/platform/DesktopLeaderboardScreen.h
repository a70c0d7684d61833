#pragma once
// The desktop games-platform service's leaderboard screen: an overlay canvas over the current
// scene with the leaderboard's best rows (the signed-in player's row marked, and added below
// when it is further down), or, without an identifier, every leaderboard with the player's rank.
// Close, the back key (TakeBackKey) or a tap beside the panel removes it; a scene change takes it
// away too. One at a time. It stands in the portrait frame the game is letterboxed into, whatever
// the window's shape, with the backdrop over the whole window. Its words are language keys (the KEY_
// constants) that the game translates through SetTextLookup; without a lookup, or where it has no text, they
// read in English.

#include "engine/core/Component.h"
#include "engine/platform/GamesPlatformService.h"

#include <functional>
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

    /// The screen's words, by language key. "###" in KEY_SIGNED_IN_AS stands for the player's name.
    static constexpr const char* KEY_ALL_TITLE = "LeaderboardAllTitle";
    static constexpr const char* KEY_SIGNED_IN_AS = "LeaderboardSignedInAs";
    static constexpr const char* KEY_NO_SCORES = "LeaderboardNoScores";
    static constexpr const char* KEY_UNREADABLE = "LeaderboardUnreadable";
    static constexpr const char* KEY_CLOSE = "LeaderboardClose";
    /// A leaderboard's name is its identifier's words, each read as this prefix and the word where
    /// the language has that key, else as it stands, a number without its leading zeros
    /// ("Level_07_Hard": "LeaderboardWordLevel", "7", "LeaderboardWordHard").
    static constexpr const char* KEY_WORD_PREFIX = "LeaderboardWord";
    static constexpr const char* NAME_PLACEHOLDER = "###";

    /// The text of a language key in the player's language; empty when it has none.
    using TextLookup = std::function<std::string(const std::string& key)>;
    /// For the current engine's run; none reads every word in English.
    static void SetTextLookup(TextLookup lookup);
    /// The key's text through the lookup, else its English words.
    static std::string TextOf(const std::string& key);

    /// Builds the screen in the current scene, replacing one already shown.
    static DesktopLeaderboardScreen* Show(const DesktopGamesPlatformService& service,
                                          const std::optional<std::string>& leaderboardId);
    /// The screen shown now, or null.
    static DesktopLeaderboardScreen* Current();
    void Close();
    /// The phone gives its back key to the screen on top: closes the screen shown, if any, and
    /// tells whether there was one.
    static bool TakeBackKey();

    /// What the rows say, top to bottom, each "RANK|NAME|SCORE" (tests read it).
    const std::vector<std::string>& Rows() const { return rows; }
    const std::string& Title() const { return title; }

    /// "Level_07_Hard" is shown as "Level 7 Hard" (in French "Niveau 7 Difficile").
    static std::string TitleOf(const std::string& leaderboardId);

    /// Follows a resized window.
    void OnUpdate() override;

private:
    /// Scales the canvas so that the 1080 x 1920 layout fits the window: by its height when the
    /// window is wider than 9:16, else by its width.
    void FitToWindow();
    void Build(const DesktopGamesPlatformService& service, const std::optional<std::string>& leaderboardId);
    void AddRow(Transform& panel, int index, const std::string& rank, const std::string& name,
                const std::string& score, bool highlighted);

    std::vector<std::string> rows;
    std::string title;
};

} // namespace engine
