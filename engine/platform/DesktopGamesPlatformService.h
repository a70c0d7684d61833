#pragma once
// The desktop stand-in of the games-platform service. It keeps, under FOLDER in the persistent
// data folder:
//   leaderboards/ID.json    {"scores": [{"playerId", "playerName", "score"}, ...]}, one row per
//                           player with the player's best score, in the order the scores were
//                           reached;
//   savedGames/NAME.json    {"playedTimeMillis", "description", "data" (Base64)} and NAME.png,
//                           the cover.
// The local player is the computer's user: PLAYER_NAME_ENV, else USER, else "Player". Signing in
// answers at once, true unless SIGN_IN_ENV says "refused" (or a test says otherwise); the sign-in
// lasts for the run. Identifiers and names are file names, so only letters, digits, '_', '-' and
// '.' (not first) are taken. A file that cannot be read is reported and left alone by reads; a
// score posted to it moves it aside as FILE.unreadable first. Writes go through a temporary file
// and a rename. Leaderboard screens are drawn by DesktopLeaderboardScreen in the current scene.

#include "engine/platform/GamesPlatformService.h"

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class DesktopGamesPlatformService : public GamesPlatformService {
public:
    static constexpr const char* FOLDER = "gamesPlatform";
    static constexpr const char* PLAYER_NAME_ENV = "HALLOWGRIT_PLAYER_NAME";
    static constexpr const char* SIGN_IN_ENV = "HALLOWGRIT_SIGN_IN_ANSWER";
    static constexpr size_t MAX_NAME_LENGTH = 64;

    void Authenticate(ResultCallback callback) override;
    void SignOut() override { signedIn = false; }
    bool IsAuthenticated() const override { return signedIn; }
    std::string LocalUserName() const override;

    void ReportScore(const std::string& leaderboardId, int64_t score, ResultCallback callback) override;
    void LoadPlayerCenteredScores(const std::string& leaderboardId, int rows,
                                  ScoresCallback callback) override;
    void ShowLeaderboardUI(const std::optional<std::string>& leaderboardId) override;
    bool TakeBackKey() override;

    void OpenSavedGame(const std::string& name, OpenCallback callback) override;
    void ReadSavedGame(const SavedGameMetadata& game, ReadCallback callback) override;
    void CommitSavedGame(const SavedGameMetadata& game, const std::vector<uint8_t>& data,
                         const SavedGameUpdate& update, CommitCallback callback) override;

    /// Every row of a leaderboard, best first (the screen draws them); CorruptData, NotFound or
    /// InvalidName leave `entries` empty.
    Status LoadAllScores(const std::string& leaderboardId, std::vector<LeaderboardEntry>& entries) const;
    /// The identifiers of the leaderboards that have a file, in name order.
    std::vector<std::string> LeaderboardIds() const;

    /// Tests: the answer of the next sign-ins (none: the environment's), and who signs in.
    void SetSignInAnswer(std::optional<bool> answer) { signInAnswer = answer; }
    void SetLocalPlayer(std::optional<std::string> name) { playerName = std::move(name); }
    std::string LocalPlayerId() const { return "local:" + LocalPlayerName(); }

    /// Removes the temporary files that writes killed halfway left beside the boards and saved
    /// games (run at the start, as the saves' are).
    static void RemoveLeftoverTemporaries();

    static bool IsValidName(const std::string& name);
    static std::filesystem::path Folder();
    static std::filesystem::path LeaderboardPath(const std::string& leaderboardId);
    static std::filesystem::path SavedGamePath(const std::string& name);
    static std::filesystem::path CoverPath(const std::string& name);

private:
    std::string LocalPlayerName() const;
    /// The file's rows in file order; CorruptData with `problem` when it does not hold them.
    static Status ReadScores(const std::filesystem::path& file, std::vector<LeaderboardEntry>& rows,
                             std::string& problem);
    static bool WriteFile(const std::filesystem::path& file, const std::string& content);
    /// The board's file text, its rows in the order given, within what ReadScores reads.
    static std::string BoardText(const std::vector<LeaderboardEntry>& rows,
                                 const std::filesystem::path& file);
    static void MoveAside(const std::filesystem::path& file);

    bool signedIn = false;
    std::optional<bool> signInAnswer;
    std::optional<std::string> playerName;
};

} // namespace engine
