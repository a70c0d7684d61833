/*
 * Keeps leaderboards and saved games in JSON files and runs each callback before the method that
 * took it returns. Authenticate sets signedIn, and the methods that take scores or saved games
 * test it before they touch a file. A posted score goes through ReadScores, takes the place of the
 * player's old row, and is written back by BoardText and WriteFile. Reading goes through
 * LoadAllScores, which adds the ranks because the file holds none. For saved games, OpenSavedGame
 * yields the metadata, ReadSavedGame the bytes, and CommitSavedGame writes both. Nothing read is
 * cached, so each call sees the files as they are.
 */
#include "engine/platform/DesktopGamesPlatformService.h"

#include "engine/assets/BoundedJson.h"
#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/CryptoError.h"
#include "engine/platform/DesktopLeaderboardScreen.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>
#include <system_error>

namespace engine {

namespace {
constexpr const char* TAG = "DesktopGamesPlatformService";
constexpr const char* UNREADABLE_SUFFIX = ".unreadable";
// BoardText uses these two both to count the size and to build the text, so the count matches what
// is written.
constexpr const char* BOARD_START = "{\"scores\":[";
constexpr const char* BOARD_END = "]}";

// An unset variable and an empty one look the same to the callers.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Best first; equal scores keep the order in which they were reached and share a rank.
void Rank(std::vector<GamesPlatformService::LeaderboardEntry>& rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.score > b.score; });
    // A tie copies the rank above it, and the next lower score takes its position: scores 50, 40,
    // 40, 30 get the ranks 1, 2, 2, 4.
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].rank =
            i > 0 && rows[i].score == rows[i - 1].score ? rows[i - 1].rank : static_cast<int>(i) + 1;
}
} // namespace

bool DesktopGamesPlatformService::IsValidName(const std::string& name) {
    // With no leading dot and no path separator among the accepted characters, a name cannot lead
    // out of its folder: ".." and "a/b" are both refused. A name of 64 characters still passes,
    // one of 65 does not.
    if (name.empty() || name.size() > MAX_NAME_LENGTH || name.front() == '.')
        return false;
    // The ranges are spelled out so that the result does not depend on the locale.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.';
    });
}

std::filesystem::path DesktopGamesPlatformService::Folder() {
    return std::filesystem::path(Application::persistentDataPath()) / FOLDER;
}

void DesktopGamesPlatformService::RemoveLeftoverTemporaries() {
    // The "x" is only there to build a path whose parent is the wanted folder; no file of that
    // name is touched.
    for (const std::filesystem::path& folder :
         {LeaderboardPath("x").parent_path(), SavedGamePath("x").parent_path()})
        if (const int removed = AtomicFile::RemoveLeftoversIn(folder); removed > 0)
            Log::Info(TAG, "Removed " + std::to_string(removed) +
                               " temporary file(s) of interrupted writes in " + folder.string());
}

std::filesystem::path DesktopGamesPlatformService::LeaderboardPath(const std::string& leaderboardId) {
    return Folder() / "leaderboards" / (leaderboardId + ".json");
}

std::filesystem::path DesktopGamesPlatformService::SavedGamePath(const std::string& name) {
    return Folder() / "savedGames" / (name + ".json");
}

std::filesystem::path DesktopGamesPlatformService::CoverPath(const std::string& name) {
    return Folder() / "savedGames" / (name + ".png");
}

std::string DesktopGamesPlatformService::LocalPlayerName() const {
    if (playerName && !playerName->empty())
        return *playerName;
    // The first variable that is not empty wins. The name also forms LocalPlayerId, so a changed
    // name counts as another player on the boards.
    for (const char* variable : {PLAYER_NAME_ENV, "USER"}) {
        std::string value = Environment(variable);
        if (!value.empty())
            return value;
    }
    return "Player";
}

std::string DesktopGamesPlatformService::LocalUserName() const {
    return signedIn ? LocalPlayerName() : std::string();
}

void DesktopGamesPlatformService::Authenticate(ResultCallback callback) {
    // An answer set by SetSignInAnswer wins over the environment. The flag is stored before the
    // callback runs, so the callback can post scores or open saved games right away.
    signedIn = signInAnswer.value_or(Environment(SIGN_IN_ENV) != "refused");
    if (callback)
        callback(signedIn);
}

GamesPlatformService::Status DesktopGamesPlatformService::ReadScores(const std::filesystem::path& file,
                                                                     std::vector<LeaderboardEntry>& rows,
                                                                     std::string& problem) {
    rows.clear();
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return Status::NotFound;
    try {
        const nlohmann::json json =
            BoundedJson::Parse(BoundedJson::ReadFile(file, BoundedJson::MAX_SAVE_BYTES), file.string(),
                               BoundedJson::MAX_SAVE_BYTES);
        // Thrown inside the try on purpose: a wrong structure ends in the same CorruptData answer
        // as text that does not parse.
        if (!json.is_object() || !json.contains("scores") || !json["scores"].is_array())
            throw BoundedJson::Error(file.string() + " holds no \"scores\" list");
        for (const nlohmann::json& row : json["scores"]) {
            if (!row.is_object() || !row.contains("playerId") || !row["playerId"].is_string() ||
                !row.contains("score") || !row["score"].is_number_integer())
                throw BoundedJson::Error(file.string() +
                                         " holds a score row without \"playerId\" or \"score\"");
            // The rank is not in the file; Rank fills it in when LoadAllScores returns the rows.
            LeaderboardEntry entry;
            entry.playerId = row["playerId"].get<std::string>();
            entry.playerName = row.value("playerName", entry.playerId);
            // A whole number beyond the score's range would wrap round to another score.
            if (row["score"].is_number_unsigned() &&
                row["score"].get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                throw BoundedJson::Error(file.string() + ": \"score\" is " + row["score"].dump() +
                                         ", out of the range of a score");
            // The value fits by now. The JSON library stores whole numbers without a minus sign as
            // unsigned, so only those needed the test above: 9223372036854775807 passes,
            // 9223372036854775808 is refused.
            entry.score = row["score"].get<int64_t>();
            rows.push_back(std::move(entry));
        }
    } catch (const BoundedJson::Error& e) {
        problem = e.what();
        // Rows read before the faulty one are dropped too, so the caller gets a whole board or
        // none.
        rows.clear();
        return Status::CorruptData;
    } catch (const nlohmann::json::exception& e) {
        // Reached for errors of the JSON library itself, such as a "playerName" that is not a
        // string.
        problem = file.string() + ": " + BoundedJson::WithoutQuote(e.what());
        rows.clear();
        return Status::CorruptData;
    }
    return Status::Success;
}

bool DesktopGamesPlatformService::WriteFile(const std::filesystem::path& file, const std::string& content) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    // Replace returns a message only on failure; an empty optional means the file was written.
    if (std::optional<std::string> failure = AtomicFile::Replace(file, {content})) {
        Log::Error(TAG, "Couldn't write " + file.string() + " (" + *failure + "); the previous file is kept");
        return false;
    }
    return true;
}

void DesktopGamesPlatformService::MoveAside(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::path aside = file.string() + UNREADABLE_SUFFIX;
    // Looks for a free name, so that a file set aside earlier is not overwritten by the rename:
    // "a.json.unreadable" first, then "a.json.unreadable.2", then ".3".
    for (int n = 2; std::filesystem::exists(aside, error); ++n)
        aside = file.string() + UNREADABLE_SUFFIX + "." + std::to_string(n);
    std::filesystem::rename(file, aside, error);
    if (error)
        Log::Error(TAG, "Couldn't move " + file.string() + " aside");
    else
        Log::Warning(TAG, "Moved the unreadable " + file.string() + " aside as " + aside.string());
}

// Reads the whole board, changes the local player's row and writes the whole board back. The
// callback gets true when the player's best is on file, including when the posted score did not
// beat it.
void DesktopGamesPlatformService::ReportScore(const std::string& leaderboardId, int64_t score,
                                              ResultCallback callback) {
    auto answer = [&](bool success) {
        if (callback)
            callback(success);
    };
    // Being signed out is an ordinary refusal and is not logged; a bad identifier is.
    if (!signedIn || !IsValidName(leaderboardId)) {
        if (signedIn)
            Log::Error(TAG, "Refused a score for the leaderboard \"" + leaderboardId +
                                "\": not a valid identifier");
        answer(false);
        return;
    }
    const std::filesystem::path file = LeaderboardPath(leaderboardId);
    std::vector<LeaderboardEntry> rows;
    std::string problem;
    // NotFound needs no handling, since the rows are empty and the write below creates the file.
    // After CorruptData the rows are empty as well, so the new board starts with this score alone.
    if (ReadScores(file, rows, problem) == Status::CorruptData) {
        Log::Error(TAG, problem);
        MoveAside(file);
    }
    const std::string id = LocalPlayerId();
    auto mine = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.playerId == id; });
    // An equal score counts as not better, so the row keeps its place as the earlier one among
    // ties. With 500 on file, posting 500 or 300 leaves the file untouched.
    if (mine != rows.end() && mine->score >= score) {
        answer(true); // the best score stays
        return;
    }
    if (mine != rows.end())
        rows.erase(mine); // a better score is reached now, after the others
    // The new row has to go last: file order is the order of reaching, and BoardText spares the
    // last row when it shortens a board. The 0 is a placeholder for the rank, which is not
    // written.
    rows.push_back({0, id, LocalPlayerName(), score});
    answer(WriteFile(file, BoardText(rows, file)));
}

std::string DesktopGamesPlatformService::BoardText(const std::vector<LeaderboardEntry>& rows,
                                                   const std::filesystem::path& file) {
    // A name that is the id is left out: the reader takes the id for it.
    std::vector<std::string> texts;
    texts.reserve(rows.size());
    // Counts the file's bytes before it is put together, with one comma for each row. Two rows of
    // 60 and 70 bytes give 11 + 2 + 61 + 71 = 145, and 144 once the surplus comma is taken off.
    size_t size = std::string_view(BOARD_START).size() + std::string_view(BOARD_END).size();
    for (const LeaderboardEntry& row : rows) {
        nlohmann::ordered_json json;
        json["playerId"] = row.playerId;
        if (row.playerName != row.playerId)
            json["playerName"] = row.playerName;
        json["score"] = row.score;
        // Written without line breaks. Bytes that are not valid UTF-8, which a name from the
        // environment may hold, become the replacement character; the default handling would
        // throw.
        texts.push_back(json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        size += texts.back().size() + 1;
    }
    // One comma fewer than rows; the last row is never left out, so this holds as rows go.
    if (!rows.empty())
        --size;
    // The board stays readable by its own reader: past its limit the lowest scores go, the latest
    // reached first among equal ones, and never the row just posted (the last).
    std::vector<size_t> order(rows.size() > 0 ? rows.size() - 1 : 0);
    // The indexes stop one short of the last row, so the row just posted cannot be picked for
    // dropping.
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Puts the first to go in front. For the scores 30, 10, 10 and a posted 5, the order is 2, 1,
    // 0: the later 10 goes before the earlier one, and the 5 at index 3 stays although it is the
    // lowest.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return rows[a].score < rows[b].score || (rows[a].score == rows[b].score && a > b);
    });
    std::vector<bool> dropped(rows.size(), false);
    size_t drops = 0;
    for (size_t i : order) {
        if (size <= BoundedJson::MAX_SAVE_BYTES)
            break;
        dropped[i] = true;
        // A dropped row takes one comma with it, which holds because the last row always remains.
        size -= texts[i].size() + 1;
        ++drops;
    }
    if (drops > 0)
        Log::Warning(TAG, "Left the " + std::to_string(drops) + " lowest scores out of " + file.string() +
                              ", which would be larger than " + std::to_string(BoundedJson::MAX_SAVE_BYTES) +
                              " bytes");
    std::string text = BOARD_START;
    text.reserve(size);
    bool first = true;
    // Walks the rows in their own order, not the dropping order, so the file keeps the order in
    // which scores were reached.
    for (size_t i = 0; i < texts.size(); ++i) {
        if (dropped[i])
            continue;
        if (!first)
            text += ',';
        text += texts[i];
        first = false;
    }
    return text + BOARD_END;
}

GamesPlatformService::Status
DesktopGamesPlatformService::LoadAllScores(const std::string& leaderboardId,
                                           std::vector<LeaderboardEntry>& entries) const {
    entries.clear();
    if (!IsValidName(leaderboardId))
        return Status::InvalidName;
    std::string problem;
    const Status status = ReadScores(LeaderboardPath(leaderboardId), entries, problem);
    if (status == Status::CorruptData)
        Log::Error(TAG, problem);
    // Also runs after a failure, where the entries are empty and there is nothing to rank.
    Rank(entries);
    return status;
}

std::vector<std::string> DesktopGamesPlatformService::LeaderboardIds() const {
    std::vector<std::string> ids;
    std::error_code error;
    // With the error argument a missing folder gives an empty loop instead of an exception, so the
    // list is empty before the first score.
    for (const auto& item : std::filesystem::directory_iterator(Folder() / "leaderboards", error)) {
        const std::filesystem::path& path = item.path();
        // Only the last extension counts, so boards set aside as ".json.unreadable" or
        // ".json.unreadable.2" are not listed.
        if (path.extension() == ".json" && IsValidName(path.stem().string()))
            ids.push_back(path.stem().string());
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

void DesktopGamesPlatformService::LoadPlayerCenteredScores(const std::string& leaderboardId, int rows,
                                                           ScoresCallback callback) {
    if (!callback)
        return;
    ScorePage page;
    if (!signedIn) {
        callback(Status::NotSignedIn, page);
        return;
    }
    std::vector<LeaderboardEntry> all;
    Status status = LoadAllScores(leaderboardId, all);
    if (status == Status::NotFound)
        status = Status::Success; // a leaderboard nobody posted to yet is empty
    if (status != Status::Success) {
        callback(status, page);
        return;
    }
    const std::string id = LocalPlayerId();
    auto mine = std::find_if(all.begin(), all.end(), [&](const auto& row) { return row.playerId == id; });
    const int count = static_cast<int>(all.size());
    // Keeps the page between 0 and the number of rows. This also keeps count - size from going
    // below 0, which the clamp for the first row relies on.
    const int size = std::clamp(rows, 0, count);
    const int centre = mine != all.end() ? static_cast<int>(mine - all.begin()) : 0;
    // Centres the page on the player and shifts it back inside the board at either end. With 10
    // rows, a page of 5 and the player at index 8, 8 - 2 = 6 is cut to 5, giving rows 5 to 9; at
    // index 1 it starts at 0. A player without a row gets the top of the board.
    const int first = std::clamp(centre - size / 2, 0, count - size);
    page.entries.assign(all.begin() + first, all.begin() + first + size);
    // Filled apart from the entries, so the player's own row is there even when the page has no
    // rows.
    if (mine != all.end())
        page.player = *mine;
    callback(Status::Success, page);
}

void DesktopGamesPlatformService::ShowLeaderboardUI(const std::optional<std::string>& leaderboardId) {
    if (!signedIn)
        return;
    DesktopLeaderboardScreen::Show(*this, leaderboardId);
}

bool DesktopGamesPlatformService::TakeBackKey() {
    return DesktopLeaderboardScreen::TakeBackKey();
}

void DesktopGamesPlatformService::OpenSavedGame(const std::string& name, OpenCallback callback) {
    if (!callback)
        return;
    SavedGameMetadata game;
    // Set before any answer, so failures carry the requested name too.
    game.name = name;
    if (!signedIn) {
        callback(Status::NotSignedIn, game);
        return;
    }
    if (!IsValidName(name)) {
        Log::Error(TAG, "Refused the saved game \"" + name + "\": not a valid name");
        callback(Status::InvalidName, game);
        return;
    }
    const std::filesystem::path file = SavedGamePath(name);
    std::error_code error;
    // A missing file is not an error. Nothing is created here; the file appears with the first
    // CommitSavedGame.
    if (!std::filesystem::exists(file, error)) {
        callback(Status::Success, game); // a new, empty saved game
        return;
    }
    try {
        const nlohmann::json json =
            BoundedJson::Parse(BoundedJson::ReadFile(file, BoundedJson::MAX_SAVE_BYTES), file.string(),
                               BoundedJson::MAX_SAVE_BYTES);
        if (!json.is_object() || !json.contains("playedTimeMillis") ||
            !json["playedTimeMillis"].is_number_integer() || !json.contains("data") ||
            !json["data"].is_string())
            throw BoundedJson::Error(file.string() + " holds no \"playedTimeMillis\" or \"data\"");
        game.playedTimeMillis = json["playedTimeMillis"].get<int64_t>();
        // May be absent and is then empty, but a value that is not a string throws and makes the
        // save CorruptData.
        game.description = json.value("description", std::string());
        Base64::Decode(json["data"].get<std::string>()); // checked here, read by ReadSavedGame
    } catch (const std::exception& e) {
        Log::Error(TAG, "The saved game " + file.string() +
                            " cannot be read: " + BoundedJson::WithoutQuote(e.what()));
        // The metadata may already hold the played time and description at this point, so a caller
        // has to go by the status.
        callback(Status::CorruptData, game);
        return;
    }
    // Only the presence of the cover is reported; the image itself is not read.
    game.hasCoverImage = std::filesystem::exists(CoverPath(name), error);
    callback(Status::Success, game);
}

void DesktopGamesPlatformService::ReadSavedGame(const SavedGameMetadata& game, ReadCallback callback) {
    if (!callback)
        return;
    if (!signedIn || !IsValidName(game.name)) {
        callback(signedIn ? Status::InvalidName : Status::NotSignedIn, {});
        return;
    }
    // Only the name of the metadata is used, and the file is read afresh, so the bytes are those
    // on disk now and not those at the time of opening.
    const std::filesystem::path file = SavedGamePath(game.name);
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        // Matches OpenSavedGame, which reports a name without a file as a new game: success with
        // no bytes.
        callback(Status::Success, {});
        return;
    }
    try {
        const nlohmann::json json =
            BoundedJson::Parse(BoundedJson::ReadFile(file, BoundedJson::MAX_SAVE_BYTES), file.string(),
                               BoundedJson::MAX_SAVE_BYTES);
        // at() throws when "data" is missing, and the bytes are decoded before the callback is
        // entered, so either failure leads to CorruptData below.
        callback(Status::Success, Base64::Decode(json.at("data").get<std::string>()));
    } catch (const std::exception& e) {
        Log::Error(TAG, file.string() + " cannot be read: " + BoundedJson::WithoutQuote(e.what()));
        callback(Status::CorruptData, {});
    }
}

void DesktopGamesPlatformService::CommitSavedGame(const SavedGameMetadata& game,
                                                  const std::vector<uint8_t>& data,
                                                  const SavedGameUpdate& update, CommitCallback callback) {
    auto answer = [&](Status status) {
        if (callback)
            callback(status);
    };
    if (!signedIn || !IsValidName(game.name)) {
        answer(signedIn ? Status::InvalidName : Status::NotSignedIn);
        return;
    }
    // The ordered type writes the keys in the order they are set here; the plain one would sort
    // them.
    nlohmann::ordered_json json;
    json["playedTimeMillis"] = update.playedTimeMillis;
    json["description"] = update.description;
    json["data"] = Base64::Encode(data);
    // The cover goes first, and if it cannot be written the commit stops with the saved data
    // untouched. An empty coverPng writes nothing, so a cover from an earlier commit stays and
    // OpenSavedGame goes on reporting it.
    if (!update.coverPng.empty() &&
        !WriteFile(CoverPath(game.name), std::string(update.coverPng.begin(), update.coverPng.end()))) {
        answer(Status::IoError);
        return;
    }
    answer(WriteFile(SavedGamePath(game.name),
                     json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
               ? Status::Success
               : Status::IoError);
}

} // namespace engine
