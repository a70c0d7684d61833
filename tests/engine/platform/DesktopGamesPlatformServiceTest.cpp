/*
 * Drives the desktop games platform service against a temporary data folder: sign-in, posted
 * scores and ranks, saved games, the leaderboard screen, and files that are damaged, hostile or at
 * the size limit. The fixture's helpers sign a named player in, post a score and read a rank back;
 * a post or a rank belongs to whoever signed in last. Answers come through callbacks that write
 * into locals of the caller, so the tests count on the service answering before its call returns.
 * Tests that plant a file ask the service's static path methods where it goes, then check both the
 * answer and what is left on disk.
 */
#include "engine/platform/DesktopGamesPlatformService.h"

#include "engine/assets/BoundedJson.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/DesktopLeaderboardScreen.h"
#include "engine/ui/Text.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SaveTemporaries.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/TestEngine.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using Service = engine::GamesPlatformService;
using Status = Service::Status;

// GoogleTest builds a new fixture for each test, and the tests lean on that: they expect nobody
// signed in and no board on disk when they start.
class DesktopGamesPlatformServiceTest : public ::testing::Test {
protected:
    // Switches players as well as signing the first one in: the name is set before Authenticate,
    // which then signs that player in, and no SignOut is needed in between. The ASSERT leaves this
    // helper only, so a failed sign-in is recorded but the calling test runs on.
    void SignInAs(const std::string& name) {
        service.SetLocalPlayer(name);
        service.SetSignInAnswer(true);
        service.Authenticate({});
        ASSERT_TRUE(service.IsAuthenticated());
    }

    // Returns the service's answer to the post. The callback writes to a local by reference, so it
    // must run before ReportScore returns; an answer that has not come by then fails the test and
    // reads as a refusal.
    bool Post(const std::string& id, int64_t score) {
        std::optional<bool> answer;
        service.ReportScore(id, score, [&](bool success) { answer = success; });
        EXPECT_TRUE(answer.has_value()) << "the service answers at once";
        return answer.value_or(false);
    }

    /// The signed-in player's rank on `id`, or none when the page holds no row of theirs.
    std::optional<int> RankOf(const std::string& id, Status* status = nullptr) {
        std::optional<int> rank;
        // The page carries the player's own row apart from its entries, so the rank is taken
        // without searching the rows. A page that loads well but holds no row of theirs gives no
        // rank together with Success, which is how callers tell "never posted" from a failed read.
        service.LoadPlayerCenteredScores(id, 20, [&](Status answered, const Service::ScorePage& page) {
            // The status is written only when the callback runs. Callers therefore start it at a
            // value they do not expect, such as IoError before a read that should succeed, so that
            // a missing answer shows up.
            if (status != nullptr)
                *status = answered;
            if (page.player)
                rank = page.player->rank;
        });
        return rank;
    }

    std::filesystem::path Data(const std::string& relative) const { return folder.data() / relative; }

    // The order of these fields matters: the engine and the data folder are built before the
    // service and destroyed after it.
    game::testing::TestEngine engine;
    game::testing::TempDataFolder folder{"gamesplatform"};
    engine::DesktopGamesPlatformService service;
};

// Walks one service through sign-in, sign-out and a refusal. The name set for the local player
// does not show in LocalUserName until Authenticate has succeeded, and SignOut empties it again.
TEST_F(DesktopGamesPlatformServiceTest, SignsTheLocalPlayerInAndOutAndAnswersARefusal) {
    EXPECT_FALSE(service.IsAuthenticated());
    EXPECT_EQ(service.LocalUserName(), "") << "nobody is signed in at start";
    service.SetLocalPlayer("Zoë");
    std::optional<bool> answer;
    service.Authenticate([&](bool success) { answer = success; });
    EXPECT_EQ(answer, true);
    EXPECT_EQ(service.LocalUserName(), "Zoë");
    service.SignOut();
    EXPECT_FALSE(service.IsAuthenticated());
    EXPECT_EQ(service.LocalUserName(), "");

    // The refusal comes from an environment variable, which belongs to the whole process. It is
    // unset straight after the call, before the checks, so that later sign-ins are not refused
    // too. The answer still holds true from the first sign-in, so false can only come from this
    // call.
    setenv(engine::DesktopGamesPlatformService::SIGN_IN_ENV, "refused", 1);
    service.Authenticate([&](bool success) { answer = success; });
    unsetenv(engine::DesktopGamesPlatformService::SIGN_IN_ENV);
    EXPECT_EQ(answer, false);
    EXPECT_FALSE(service.IsAuthenticated());
}

TEST_F(DesktopGamesPlatformServiceTest, RanksFollowTheBestScoresWithTiesSharingARank) {
    struct Posted {
        const char* player;
        const char* leaderboard;
        int64_t score;
    };
    // Posted in this order; a later, lower or equal score never replaces a player's best, nor the
    // moment it was reached.
    const std::vector<Posted> posts = {
        {"Ada", "Level_01", 500},     {"Bob", "Level_01", 700},     {"Cy", "Level_01", 500},
        {"Ada", "Level_01", 300},     {"Ada", "Level_01", 500},     {"Dee", "Level_01", 100},
        {"Dee", "Level_01", 800},     {"Ada", "Level_02", 50},      {"Bob", "Level_02", 40},
        {"Ada", "Level_01_Hard", 10}, {"Eve", "Level_01_Hard", 10}, {"Bob", "Level_01_Hard", 9}};
    // The posts are made one by one, signing in again before each, because the order in which
    // scores are reached decides the order of tied rows. A post that does not beat the player's
    // best still answers true.
    for (const Posted& post : posts) {
        SignInAs(post.player);
        EXPECT_TRUE(Post(post.leaderboard, post.score)) << post.player << " on " << post.leaderboard;
    }
    struct Expected {
        const char* player;
        const char* leaderboard;
        std::optional<int> rank;
    };
    const std::vector<Expected> table = {
        {"Dee", "Level_01", 1}, // 100 then 800: the better score counts
        {"Bob", "Level_01", 2}, // 700
        {"Ada", "Level_01", 3}, // 500, kept over the later 300 and the later 500
        {"Cy", "Level_01", 3},  // 500 too: a tie shares the rank
        {"Ada", "Level_02", 1}, // another level, another board
        {"Bob", "Level_02", 2},
        {"Ada", "Level_01_Hard", 1}, // the hard campaign's board of level 1
        {"Eve", "Level_01_Hard", 1},
        {"Bob", "Level_01_Hard", 3},      // after two tied players
        {"Cy", "Level_02", std::nullopt}, // never posted there
        {"Ada", "Level_03", std::nullopt},
    };
    // Rank is one more than the number of better scores, so a tie leaves a gap after it: on
    // Level_01_Hard the scores 10, 10 and 9 rank 1, 1 and 3. A player or a board without a score
    // gives no rank, yet the read itself is a Success.
    for (const Expected& row : table) {
        SignInAs(row.player);
        Status status = Status::IoError;
        EXPECT_EQ(RankOf(row.leaderboard, &status), row.rank) << row.player << " on " << row.leaderboard;
        EXPECT_EQ(status, Status::Success) << row.player << " on " << row.leaderboard;
    }

    // The whole board, best first; equal scores in the order they were reached.
    std::vector<Service::LeaderboardEntry> rows;
    // Ada and Cy both hold 500. Ada reached it first, and posting 500 again later does not move
    // her behind Cy.
    ASSERT_EQ(service.LoadAllScores("Level_01", rows), Status::Success);
    std::vector<std::string> names;
    for (const auto& row : rows)
        names.push_back(row.playerName + "=" + std::to_string(row.score) + "#" + std::to_string(row.rank));
    EXPECT_EQ(names, (std::vector<std::string>{"Dee=800#1", "Bob=700#2", "Ada=500#3", "Cy=500#3"}));
}

// Thirty players get distinct scores from 1000 down to 710, so player Pn has rank n + 1 and a page
// can be checked by its ranks alone.
TEST_F(DesktopGamesPlatformServiceTest, APageIsCentredOnThePlayer) {
    for (int i = 0; i < 30; ++i) {
        SignInAs("P" + std::to_string(i));
        Post("Level_05", 1000 - i * 10); // P0 first ... P29 last
    }
    struct Case {
        const char* player;
        int rows;
        std::vector<int> ranks;
        const char* why;
    };
    // A page of 10 starts five ranks above the player: P12 has rank 13, so it runs from 8 to 17.
    // P1 has rank 2 and would start at -3, so the page is moved to start at 1 and still holds ten
    // rows. P25, at rank 26, ends exactly on row 30. An odd size puts the player in the middle.
    const std::vector<Case> cases = {
        {"P25", 10, {21, 22, 23, 24, 25, 26, 27, 28, 29, 30}, "the page stops at the last row"},
        {"P12", 10, {8, 9, 10, 11, 12, 13, 14, 15, 16, 17}, "five rows above the player, four below"},
        {"P12", 5, {11, 12, 13, 14, 15}, "two rows on either side"},
        {"P1", 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "the page starts at the first row"},
    };
    for (const Case& c : cases) {
        SignInAs(c.player);
        std::vector<int> ranks;
        service.LoadPlayerCenteredScores("Level_05", c.rows, [&](Status, const Service::ScorePage& page) {
            for (const auto& row : page.entries)
                ranks.push_back(row.rank);
            ASSERT_TRUE(page.player.has_value());
            // Skips the letter P and reads the number behind it: "P25" gives 25, hence rank 26.
            EXPECT_EQ(page.player->rank, std::stoi(c.player + 1) + 1);
        });
        EXPECT_EQ(ranks, c.ranks) << c.player << " on a page of " << c.rows << ": " << c.why;
    }
}

// A player is named but not authenticated. The post answers false, the read answers NotSignedIn,
// and neither creates the service's folder.
TEST_F(DesktopGamesPlatformServiceTest, SignedOutNothingIsPostedOrRead) {
    service.SetLocalPlayer("Ada");
    EXPECT_FALSE(Post("Level_01", 10));
    Status status = Status::Success;
    EXPECT_EQ(RankOf("Level_01", &status), std::nullopt);
    EXPECT_EQ(status, Status::NotSignedIn);
    EXPECT_FALSE(std::filesystem::exists(Data("gamesPlatform"))) << "nothing is written";
}

// Leaderboards and saved games are stored in files named after them, so the same names must be
// refused by both: an empty one, a step to the parent folder, a separator, a leading dot, a space
// and a trailing line break. The refusal is an answer through the callback, and no board may be
// listed afterwards.
TEST_F(DesktopGamesPlatformServiceTest, NamesThatAreNotPlainFileNamesAreRefused) {
    SignInAs("Ada");
    for (const char* id : {"", "../escape", "a/b", ".hidden", "level 1", "Level_01\n"}) {
        EXPECT_FALSE(Post(id, 10)) << '"' << id << '"';
        std::optional<Status> opened;
        service.OpenSavedGame(id, [&](Status status, const Service::SavedGameMetadata&) { opened = status; });
        EXPECT_EQ(opened, Status::InvalidName) << '"' << id << '"';
    }
    EXPECT_FALSE(std::filesystem::exists(folder.root() / "escape.json"));
    EXPECT_TRUE(service.LeaderboardIds().empty());
}

TEST_F(DesktopGamesPlatformServiceTest, ACorruptLeaderboardIsReportedLeftAloneByReadsAndMovedAsideByAPost) {
    SignInAs("Ada");
    // Damage of different depth: text cut short, a root that is no object, scores that are no
    // array, a row without a score, an id that is a number, a score with a fraction, and a score
    // one above the largest int64_t, 9223372036854775807. One bad row makes the whole board
    // corrupt.
    const std::vector<std::string> broken = {
        "{\"scores\": [",
        "[]",
        "{\"scores\": {}}",
        "{\"scores\": [{\"playerId\": \"x\"}]}",
        "{\"scores\": [{\"playerId\": 3, \"score\": 1}]}",
        "{\"scores\": [{\"playerId\": \"x\", \"score\": 1.5}]}",
        "{\"scores\": [{\"playerId\": \"x\", \"score\": 9223372036854775808}]}"};
    for (const std::string& text : broken) {
        const auto file = engine::DesktopGamesPlatformService::LeaderboardPath("Level_09");
        // The round before left a new board and an .unreadable copy here. Both must go, or the
        // copy checked below could be the earlier one.
        std::filesystem::remove_all(file.parent_path());
        game::testing::TempDataFolder::WriteFile(file, text);
        game::testing::LogCapture log;
        Status status = Status::Success;
        EXPECT_EQ(RankOf("Level_09", &status), std::nullopt) << text;
        EXPECT_EQ(status, Status::CorruptData) << text;
        EXPECT_TRUE(log.Contains("Level_09.json")) << "the log names the file: " << text;
        EXPECT_EQ(game::testing::TempDataFolder::ReadFile(file), text) << "a read changes nothing";

        // The post succeeds in spite of the damage. The old text has to survive byte for byte
        // under the .unreadable name, and the new board starts with the posted score alone, hence
        // rank 1.
        EXPECT_TRUE(Post("Level_09", 42)) << text;
        EXPECT_EQ(game::testing::TempDataFolder::ReadFile(file.string() + ".unreadable"), text);
        EXPECT_EQ(RankOf("Level_09"), 1) << "the new board holds the new score: " << text;
    }
}

// A pipe at a leaderboard's name is refused without waiting on it, and a post moves it aside.
TEST_F(DesktopGamesPlatformServiceTest, ALeaderboardThatIsAPipeIsNeverWaitedOn) {
    SignInAs("Ada");
    const auto file = engine::DesktopGamesPlatformService::LeaderboardPath("Level_01");
    std::filesystem::create_directories(file.parent_path());
    // Opening a pipe for reading normally blocks until someone opens it for writing, so a reader
    // that did not check the kind of file first would hang the test here.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    game::testing::LogCapture log;
    Status status = Status::Success;
    EXPECT_EQ(RankOf("Level_01", &status), std::nullopt);
    EXPECT_EQ(status, Status::CorruptData);
    EXPECT_TRUE(log.Contains("Level_01.json is not a regular file"));
    EXPECT_TRUE(Post("Level_01", 42));
    // Still a pipe under its new name, so it was renamed and not read and copied.
    EXPECT_TRUE(std::filesystem::is_fifo(file.string() + ".unreadable"));
    EXPECT_EQ(RankOf("Level_01"), 1);
}

// A link left at the old temporary name beside a leaderboard is never followed: the file outside
// the data folder it points at keeps its bytes, and the board is written.
TEST_F(DesktopGamesPlatformServiceTest, APostNeverWritesThroughALinkBesideTheBoard) {
    SignInAs("Ada");
    const auto file = engine::DesktopGamesPlatformService::LeaderboardPath("Level_01");
    std::filesystem::create_directories(file.parent_path());
    const std::filesystem::path outside = folder.root() / "outside.txt";
    game::testing::TempDataFolder::WriteFile(outside, "precious");
    // The link sits at a name a writer might use for its temporary file. Writing through it would
    // replace "precious" in the file outside.
    std::filesystem::create_symlink(outside, file.string() + ".tmp");
    EXPECT_TRUE(Post("Level_01", 42));
    EXPECT_EQ(game::testing::TempDataFolder::ReadFile(outside), "precious");
    EXPECT_EQ(RankOf("Level_01"), 1);
    EXPECT_TRUE(game::testing::SaveTemporaries(file).empty());
}

// Every board a post writes is one its reader reads back whole: rows whose name is their id gain no
// name, and a board at the reader's limit makes room by leaving its lowest scores out, never the
// row just posted.
TEST_F(DesktopGamesPlatformServiceTest, ABoardAPostWritesStaysWithinItsReadersLimit) {
    constexpr size_t LIMIT = engine::BoundedJson::MAX_SAVE_BYTES;
    SignInAs("Ada");
    const auto file = engine::DesktopGamesPlatformService::LeaderboardPath("Level_05");
    // Builds a board as compact JSON text, with the score of row i given by the callback. An empty
    // name leaves the name field out altogether, which is what the first half of the test needs.
    auto board = [](size_t rows, const std::string& name, auto score) {
        std::string text = "{\"scores\":[";
        for (size_t i = 0; i < rows; ++i)
            text += (i > 0 ? "," : "") + std::string("{\"playerId\":\"player") + std::to_string(i) + "\"" +
                    (name.empty() ? "" : ",\"playerName\":\"" + name + "\"") +
                    ",\"score\":" + std::to_string(score(i)) + "}";
        return text + "]}";
    };
    // 20,000 tied rows without names.
    const std::string tied = board(20000, "", [](size_t) { return 5; });
    ASSERT_LT(tied.size(), LIMIT);
    game::testing::TempDataFolder::WriteFile(file, tied);
    // Giving the rows names on the rewrite would add over twenty bytes to each of the 20,000. The
    // checks below want the file within the limit with no row lost: 20,001 rows, and 7 beats the
    // tied 5s for rank 1.
    EXPECT_TRUE(Post("Level_05", 7));
    EXPECT_LE(std::filesystem::file_size(file), LIMIT);
    std::vector<Service::LeaderboardEntry> all;
    ASSERT_EQ(service.LoadAllScores("Level_05", all), Status::Success);
    EXPECT_EQ(all.size(), 20001u);
    EXPECT_EQ(RankOf("Level_05"), 1);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".unreadable"));

    // Named rows up to the limit, each with its own score: the lowest go, the new lowest stays.
    const std::string name(40, 'n');
    // The difference between a board of two rows and one of one row is the length of a row with
    // its comma, 92 bytes here. Later rows have longer numbers, so dividing the limit by it gives
    // a first guess that is corrected below.
    const size_t rowSize = board(2, name, [](size_t) { return 1000; }).size() -
                           board(1, name, [](size_t) { return 1000; }).size();
    auto scored = [](size_t i) { return 1000 + i; };
    size_t rows = LIMIT / rowSize;
    // Steps down by hundreds until the board fits, then up by single rows, since each try builds
    // the whole text. At the end the board is under the limit and one more row would reach or pass
    // it.
    while (board(rows, name, scored).size() >= LIMIT)
        rows -= 100;
    while (board(rows + 1, name, scored).size() < LIMIT)
        ++rows;
    game::testing::TempDataFolder::WriteFile(file, board(rows, name, scored));
    SignInAs("Zed");
    game::testing::LogCapture log;
    // A score of 1 is below all the planted ones, which start at 1000, so Zed's row would be the
    // first to go if the lowest were dropped without regard to who had just posted.
    EXPECT_TRUE(Post("Level_05", 1));
    EXPECT_LE(std::filesystem::file_size(file), LIMIT);
    ASSERT_EQ(service.LoadAllScores("Level_05", all), Status::Success);
    EXPECT_LT(all.size(), rows + 1);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back().playerName, "Zed");
    EXPECT_EQ(all.front().score, static_cast<int64_t>(1000 + rows - 1)) << "the best score stays";
    // The row before Zed's is the lowest one kept from the file. With 100 planted rows scoring
    // 1000 to 1099 and 91 rows left, 90 of them are planted, so the lowest must be 1010, which is
    // 1000 + 100 + 1 - 91.
    EXPECT_EQ(all[all.size() - 2].score, static_cast<int64_t>(1000 + rows + 1 - all.size()))
        << "only the lowest scores went";
    EXPECT_TRUE(log.Contains("lowest scores out of")) << "the log says rows were left out";
}

// At the limit itself: a board just under it keeps every row; one that passes it by a row or less
// leaves out one row, the latest reached of the lowest tied scores.
TEST_F(DesktopGamesPlatformServiceTest, ABoardAtItsReadersLimitLeavesOutOnlyWhatItMust) {
    constexpr size_t LIMIT = engine::BoundedJson::MAX_SAVE_BYTES;
    const std::string start = "{\"scores\":[", end = "]}";
    // The length of the row Zed's post adds, learnt on a board of its own.
    SignInAs("Zed");
    ASSERT_TRUE(Post("Level_06", 7));
    // Taking the fixed start and end off a one-row file leaves the row itself. The test later
    // posts the same player and score to Level_05, so the length holds there too.
    const size_t postedRow =
        std::filesystem::file_size(engine::DesktopGamesPlatformService::LeaderboardPath("Level_06")) -
        start.size() - end.size();
    auto row = [](size_t i) { return "{\"playerId\":\"player" + std::to_string(i) + "\",\"score\":5}"; };
    const std::string nameField = ",\"playerName\":\"\"";
    // A row near the limit and its comma: every player there has a five-digit number.
    const size_t lastRow = row(20000).size() + 1;

    struct Case {
        const char* name;
        size_t written; // the size of the board the post would write whole
        bool leavesOneOut;
    };
    for (const Case& c : {Case{"one byte under", LIMIT - 1, false}, Case{"at the limit", LIMIT, false},
                          Case{"one byte over", LIMIT + 1, true}, Case{"a few bytes over", LIMIT + 5, true},
                          // Leaving out that row gives back its comma too, and the rest fits.
                          Case{"over by a row and its comma", LIMIT + lastRow, true}}) {
        SCOPED_TRACE(c.name);
        // Tied rows, the first one padded by a name so that the board with the post is `written` long.
        size_t rows = 0;
        size_t size = start.size() + end.size() + postedRow; // and one comma per row
        // Adds rows while there is still room for another one plus a name field holding at least
        // one character. Near the limit a row and its comma take 37 bytes and the empty name field
        // 16, so the loop stops with 17 to 53 bytes left and the subtraction below cannot wrap.
        while (size + row(rows).size() + 1 + nameField.size() + 1 <= c.written)
            size += row(rows++).size() + 1;
        // The name takes up what is left, 1 to 37 characters, which makes the total exact to the
        // byte.
        const std::string name(c.written - size - nameField.size(), 'n');
        std::string text = start;
        for (size_t i = 0; i < rows; ++i) {
            std::string line = row(i);
            // The name field goes in just before the score of the first row; the other rows stay
            // without a name.
            if (i == 0)
                line.insert(line.size() - std::string(",\"score\":5}").size(),
                            ",\"playerName\":\"" + name + "\"");
            text += line + ",";
        }
        text.pop_back();
        text += end;
        // Proves the sum before it is relied on: the planted text, the comma in front of the
        // posted row and that row make up the intended size. The next check confirms that the last
        // row has the length the largest case is built from.
        ASSERT_EQ(text.size() + 1 + postedRow, c.written);
        ASSERT_EQ(row(rows - 1).size() + 1, lastRow);
        const auto file = engine::DesktopGamesPlatformService::LeaderboardPath("Level_05");
        game::testing::TempDataFolder::WriteFile(file, text);

        EXPECT_TRUE(Post("Level_05", 7));
        EXPECT_LE(std::filesystem::file_size(file), LIMIT);
        std::vector<Service::LeaderboardEntry> all;
        ASSERT_EQ(service.LoadAllScores("Level_05", all), Status::Success);
        ASSERT_EQ(all.size(), rows + (c.leavesOneOut ? 0 : 1));
        EXPECT_EQ(all.front().playerName, "Zed");
        EXPECT_EQ(all[1].playerName, name) << "the earliest tied row stays";
        // Zed's 7 comes first and the tied rows follow in file order. With five planted rows,
        // player0 to player4, the last is player4 when all fit and player3 when one is left out.
        EXPECT_EQ(all.back().playerId, "player" + std::to_string(rows - (c.leavesOneOut ? 2 : 1)));
    }
}

TEST_F(DesktopGamesPlatformServiceTest, TheSavedGameKeepsItsBytesAndMetadata) {
    SignInAs("Ada");
    // The text mixes accented letters, a line break, a control byte and 0xff, which cannot occur
    // in UTF-8. The store must therefore give back raw bytes and not treat them as text.
    const std::string text = "{\"note\":\"Chloé à l'œuvre ☂\"}\n\x01\xff";
    const std::vector<uint8_t> data(text.begin(), text.end());
    std::optional<Service::SavedGameMetadata> opened;
    service.OpenSavedGame("Autosaved", [&](Status status, const Service::SavedGameMetadata& game) {
        EXPECT_EQ(status, Status::Success);
        opened = game;
    });
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->playedTimeMillis, 0) << "a new saved game is empty";
    std::optional<Status> committed;
    Service::SavedGameUpdate update{125000, "Sauvé à 10:00", {0x89, 'P', 'N', 'G'}};
    // The commit takes the metadata handed out by OpenSavedGame, so the game has to be opened
    // first, even when it is new.
    service.CommitSavedGame(*opened, data, update, [&](Status status) { committed = status; });
    EXPECT_EQ(committed, Status::Success);
    // The escape ends at 0x89 because P is no hexadecimal digit, so this string holds the same
    // four bytes as the cover in the update.
    EXPECT_EQ(
        game::testing::TempDataFolder::ReadFile(engine::DesktopGamesPlatformService::CoverPath("Autosaved")),
        std::string("\x89PNG"));

    // A second service shares no members with the first, so what it reports has to come from the
    // files.
    engine::DesktopGamesPlatformService again; // a later run
    again.SetSignInAnswer(true);
    again.Authenticate({});
    std::optional<Service::SavedGameMetadata> reopened;
    again.OpenSavedGame("Autosaved", [&](Status status, const Service::SavedGameMetadata& game) {
        EXPECT_EQ(status, Status::Success);
        reopened = game;
    });
    ASSERT_TRUE(reopened.has_value());
    EXPECT_EQ(reopened->playedTimeMillis, 125000);
    EXPECT_EQ(reopened->description, "Sauvé à 10:00");
    EXPECT_TRUE(reopened->hasCoverImage);
    std::vector<uint8_t> read;
    again.ReadSavedGame(*reopened, [&](Status status, const std::vector<uint8_t>& bytes) {
        EXPECT_EQ(status, Status::Success);
        read = bytes;
    });
    EXPECT_EQ(read, data);
}

TEST_F(DesktopGamesPlatformServiceTest, ACorruptSavedGameIsReportedAndNeverRead) {
    SignInAs("Ada");
    // The texts are a cut-off object, one without data, and one whose data cannot be decoded. All
    // three are found out on opening, before a caller could ask for the bytes, and the file is
    // left as it was.
    for (const std::string& text : {std::string("{"), std::string("{\"playedTimeMillis\": 5}"),
                                    std::string("{\"playedTimeMillis\": 5, \"data\": \"%%%\"}")}) {
        const auto file = engine::DesktopGamesPlatformService::SavedGamePath("Autosaved");
        game::testing::TempDataFolder::WriteFile(file, text);
        game::testing::LogCapture log;
        std::optional<Status> opened;
        service.OpenSavedGame("Autosaved",
                              [&](Status status, const Service::SavedGameMetadata&) { opened = status; });
        EXPECT_EQ(opened, Status::CorruptData) << text;
        EXPECT_TRUE(log.Contains("Autosaved.json")) << text;
        EXPECT_EQ(game::testing::TempDataFolder::ReadFile(file), text);
    }
}

TEST_F(DesktopGamesPlatformServiceTest, TheScreenShowsTheBestRowsAndThePlayerBelowThem) {
    // Scores run from 100 for P0 down to 89 for P11, so the last player has rank 12 and falls
    // outside the ten best.
    for (int i = 0; i < 12; ++i) {
        SignInAs("P" + std::to_string(i));
        Post("Level_07_Hard", 100 - i);
    }
    SignInAs("P11");
    service.ShowLeaderboardUI(std::string("Level_07_Hard"));
    engine::DesktopLeaderboardScreen* screen = engine::DesktopLeaderboardScreen::Current();
    ASSERT_NE(screen, nullptr);
    // The title is made from the board's id: underscores become spaces and the number loses its
    // leading zero.
    EXPECT_EQ(screen->Title(), "Level 7 Hard");
    const auto& rows = screen->Rows();
    // A row reads rank, name and score with bars between them. The gap row keeps both bars with
    // nothing around them but the dots.
    ASSERT_EQ(rows.size(), 12u) << "ten best, a gap, the player";
    EXPECT_EQ(rows.front(), "1|P0|100");
    EXPECT_EQ(rows[9], "10|P9|91");
    EXPECT_EQ(rows[10], "...||");
    EXPECT_EQ(rows[11], "12|P11|89");

    // Without an id the screen lists the boards instead, and a row then holds the signed-in
    // player's rank, the board's title and their score. The first screen's pointer is used just
    // for comparison from here on.
    service.ShowLeaderboardUI(std::nullopt);
    ASSERT_NE(engine::DesktopLeaderboardScreen::Current(), nullptr);
    EXPECT_NE(engine::DesktopLeaderboardScreen::Current(), screen) << "one screen at a time";
    EXPECT_EQ(engine::DesktopLeaderboardScreen::Current()->Rows(),
              (std::vector<std::string>{"12|Level 7 Hard|89"}));
    engine::DesktopLeaderboardScreen::Current()->Close();
    EXPECT_EQ(engine::DesktopLeaderboardScreen::Current(), nullptr);

    // The previous screen was closed above, so finding none here means that the call opened none.
    service.SignOut();
    service.ShowLeaderboardUI(std::string("Level_07_Hard"));
    EXPECT_EQ(engine::DesktopLeaderboardScreen::Current(), nullptr) << "signed out, no screen";
}

// The game gives the screen its words by language key: the leaderboard's name word by word (a
// word without a text, like the level's number, stays as it is), the titles and the player's line;
// a key the game has no text for reads in English.
TEST_F(DesktopGamesPlatformServiceTest, TheScreenTakesItsWordsFromTheGamesLanguage) {
    const std::map<std::string, std::string> french{
        {"LeaderboardWordLevel", "Niveau"},
        {"LeaderboardWordHard", "Difficile"},
        {engine::DesktopLeaderboardScreen::KEY_ALL_TITLE, "Classements"},
        {engine::DesktopLeaderboardScreen::KEY_SIGNED_IN_AS, "Connecté en tant que ###"},
    };
    // An empty string is the lookup's way of saying that it has no text for a key. The map has
    // none for the Close button, which puts the English fallback to the test.
    engine::DesktopLeaderboardScreen::SetTextLookup([&](const std::string& key) {
        auto found = french.find(key);
        return found != french.end() ? found->second : std::string();
    });
    SignInAs("Ada");
    Post("Level_07_Hard", 50);
    service.ShowLeaderboardUI(std::string("Level_07_Hard"));
    engine::DesktopLeaderboardScreen* screen = engine::DesktopLeaderboardScreen::Current();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Title(), "Niveau 7 Difficile");
    auto words = [&](const char* path) {
        engine::Transform* found = engine::DesktopLeaderboardScreen::Current()->transform().Find(path);
        auto* text = found != nullptr ? found->gameObject().GetComponent<engine::Text>() : nullptr;
        return text != nullptr ? text->text() : std::string("<none>");
    };
    // The ### in the game's text is where the player's name goes.
    EXPECT_EQ(words("Panel/Player"), "Connecté en tant que Ada");
    EXPECT_EQ(words("Panel/Close/Label"), "Close") << "no text for the key: English";

    service.ShowLeaderboardUI(std::nullopt);
    ASSERT_NE(engine::DesktopLeaderboardScreen::Current(), nullptr);
    EXPECT_EQ(engine::DesktopLeaderboardScreen::Current()->Title(), "Classements");
    EXPECT_EQ(engine::DesktopLeaderboardScreen::Current()->Rows(),
              (std::vector<std::string>{"1|Niveau 7 Difficile|50"}));
    // The lookup refers to the local map and is set through a static call, so it has to be removed
    // before the map goes out of scope.
    engine::DesktopLeaderboardScreen::SetTextLookup(nullptr);
}

} // namespace
