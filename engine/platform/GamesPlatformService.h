#pragma once
// The phone's games-platform service behind one narrow seam: a local player who signs in and out,
// leaderboards known by identifier (scores, a page of ranks around the player, the service's own
// leaderboard screen) and saved games known by name (open, read, commit with metadata). Called on
// the main thread by the game's games-platform, leaderboard and cloud-storage managers; every
// answer reaches its callback, possibly before the call returns. The desktop stand-in
// (DesktopGamesPlatformService) keeps everything in files in the persistent data folder.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class GamesPlatformService {
public:
    /// A request's outcome.
    enum class Status { Success, NotSignedIn, InvalidName, NotFound, CorruptData, IoError };

    struct LeaderboardEntry {
        /// From 1; equal scores share a rank.
        int rank = 0;
        std::string playerId;
        std::string playerName;
        int64_t score = 0;
    };

    /// Rows around the signed-in player, best first, and the player's own row when there is one.
    struct ScorePage {
        std::vector<LeaderboardEntry> entries;
        std::optional<LeaderboardEntry> player;
    };

    struct SavedGameMetadata {
        std::string name;
        int64_t playedTimeMillis = 0;
        std::string description;
        bool hasCoverImage = false;
    };

    /// What a commit changes besides the data: played time, description, and a PNG cover (none
    /// when empty).
    struct SavedGameUpdate {
        int64_t playedTimeMillis = 0;
        std::string description;
        std::vector<uint8_t> coverPng;
    };

    using ResultCallback = std::function<void(bool success)>;
    using ScoresCallback = std::function<void(Status status, const ScorePage& page)>;
    using OpenCallback = std::function<void(Status status, const SavedGameMetadata& game)>;
    using ReadCallback = std::function<void(Status status, const std::vector<uint8_t>& data)>;
    using CommitCallback = std::function<void(Status status)>;

    virtual ~GamesPlatformService() = default;

    virtual void Authenticate(ResultCallback callback) = 0;
    virtual void SignOut() = 0;
    virtual bool IsAuthenticated() const = 0;
    /// The signed-in player's display name; empty when nobody is signed in.
    virtual std::string LocalUserName() const = 0;

    /// Keeps the player's best score on the leaderboard `leaderboardId`.
    virtual void ReportScore(const std::string& leaderboardId, int64_t score, ResultCallback callback) = 0;
    /// At most `rows` rows, centred on the signed-in player.
    virtual void LoadPlayerCenteredScores(const std::string& leaderboardId, int rows,
                                          ScoresCallback callback) = 0;
    /// The service's leaderboard screen: one leaderboard, or all of them without an identifier.
    virtual void ShowLeaderboardUI(const std::optional<std::string>& leaderboardId) = 0;
    /// The phone gives its back key to the screen on top: when the service's own screen is up, it
    /// closes and the answer is true; false when it shows none.
    virtual bool TakeBackKey() { return false; }

    /// Opens the saved game `name`, made empty when it does not exist; of two versions the one
    /// with the longer played time is kept.
    virtual void OpenSavedGame(const std::string& name, OpenCallback callback) = 0;
    virtual void ReadSavedGame(const SavedGameMetadata& game, ReadCallback callback) = 0;
    virtual void CommitSavedGame(const SavedGameMetadata& game, const std::vector<uint8_t>& data,
                                 const SavedGameUpdate& update, CommitCallback callback) = 0;

    /// The run's service: the one given to SetInstance, else a desktop stand-in made on first use.
    static GamesPlatformService& Instance();
    /// Replaces the run's service (none puts the stand-in back at the next use). Not owned.
    static void SetInstance(GamesPlatformService* service);

    static const char* StatusName(Status status);
};

} // namespace engine
