/*
 * Checks a JSON reader that limits size, nesting depth and number range and reports a refusal as a
 * BoundedJson::Error naming the source. The text tests hand strings and a source name to Parse,
 * and the file tests hand paths to ReadFile. Temporary names carry the process id so that test
 * runs side by side do not share files.
 */
#include "engine/assets/BoundedJson.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// Nested(3) gives "[[[]]]".
std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

// maxBytes lets a row lower the size limit, and `mentions` is a piece the error message must hold.
struct Refused {
    const char* what;
    std::string text;
    size_t maxBytes;
    const char* mentions;
};

TEST(BoundedJsonTest, RefusesWhatIsTooLargeTooDeepOrOutOfRangeNamingTheSource) {
    // The object row starts with {"a":{{ and so breaks the grammar long before it is too deep,
    // which is why it expects a parse error. The size row has 102 bytes against a limit of 50.
    const Refused cases[] = {
        {"one level too deep", Nested(BoundedJson::MAX_DEPTH + 1), BoundedJson::MAX_BYTES,
         "nests deeper than 64"},
        {"an open bracket flood", std::string(100000, '['), BoundedJson::MAX_BYTES, "nests deeper than 64"},
        {"objects too deep", std::string(200, '{').insert(1, "\"a\":"), BoundedJson::MAX_BYTES,
         "does not parse"},
        {"larger than allowed", "[" + std::string(100, ' ') + "]", 50, "larger than 50 bytes"},
        {"number overflow", R"({"time": 1e999})", BoundedJson::MAX_BYTES, "number out of range"},
        {"truncated", R"({"a": [1, 2)", BoundedJson::MAX_BYTES, "does not parse (at byte"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            BoundedJson::Parse(c.text, "Folder/file.json", c.maxBytes);
            ADD_FAILURE() << "accepted";
        } catch (const BoundedJson::Error& e) {
            std::string message = e.what();
            // rfind from position 0 works as a "starts with" test: the message must open with the
            // source name and a space.
            EXPECT_EQ(message.rfind("Folder/file.json ", 0), 0u) << message;
            EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
        }
    }
}

TEST(BoundedJsonTest, AcceptsTheDeepestAllowedNestingAndKeepsOrder) {
    // Exactly at the limit; together with the row one level deeper above, it pins the boundary.
    EXPECT_TRUE(BoundedJson::Parse(Nested(BoundedJson::MAX_DEPTH), "f").is_array());
    // A plain nlohmann::json sorts its keys and would give "a" first.
    nlohmann::ordered_json ordered = BoundedJson::ParseOrdered(R"({"b": 1, "a": 2})", "f");
    EXPECT_EQ(ordered.begin().key(), "b");
    // Close to the largest double, about 1.8e308, and still accepted, while 1e999 above is
    // refused.
    EXPECT_DOUBLE_EQ(BoundedJson::Parse("[1e308]", "f")[0].get<double>(), 1e308);
}

TEST(BoundedJsonTest, ParseErrorsNeverQuoteTheText) {
    // A settings file holds secrets: the message keeps the position and drops the bytes read.
    try {
        // The text ends inside a string. The JSON library's own message quotes the last token it
        // read, so it cannot be passed on as it is.
        BoundedJson::Parse(R"({"progressKey": "603deb10secret)", "settings");
        FAIL() << "accepted";
    } catch (const BoundedJson::Error& e) {
        EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos) << e.what();
    }
}

TEST(BoundedJsonTest, ReadsFilesUpToTheLimitAndNeverToTheEndOfAnEndlessOne) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("hg-bounded-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file, std::ios::binary) << std::string(1000, 'x');
    // The limit is inclusive: 1000 bytes pass a limit of 1000 and fail one of 999. The content is
    // not JSON, so ReadFile hands back bytes without parsing them.
    EXPECT_EQ(BoundedJson::ReadFile(file, 1000).size(), 1000u);
    EXPECT_THROW(BoundedJson::ReadFile(file, 999), BoundedJson::Error);
    std::filesystem::remove(file);
    std::ofstream(file, std::ios::binary) << std::string(5000, 'x');
    try {
        BoundedJson::ReadFile(file, 4096);
        FAIL() << "read past the limit";
    } catch (const BoundedJson::Error& e) {
        EXPECT_NE(std::string(e.what()).find(file.string() + " is larger than 4096 bytes"), std::string::npos)
            << e.what();
    }
    std::filesystem::remove(file);
    try {
        BoundedJson::ReadFile(file);
        FAIL() << "read a missing file";
    } catch (const BoundedJson::Error& e) {
        EXPECT_NE(std::string(e.what()).find("cannot be read"), std::string::npos) << e.what();
    }
}

// A pipe with no writer, an endless device and a folder are refused at once, naming the file: none
// is waited on or read.
TEST(BoundedJsonTest, ReadsOnlyRegularFilesAndNeverWaits) {
    // Opening a pipe for reading normally blocks until a writer appears, so a reader that did not
    // look at the file type first would hang here.
    const std::filesystem::path pipe =
        std::filesystem::temp_directory_path() / ("hg-bounded-pipe-" + std::to_string(::getpid()));
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::filesystem::path& file :
         {pipe, std::filesystem::path("/dev/zero"), std::filesystem::temp_directory_path()}) {
        try {
            BoundedJson::ReadFile(file);
            FAIL() << "read " << file;
        } catch (const BoundedJson::Error& e) {
            EXPECT_NE(std::string(e.what()).find(file.string() + " is not a regular file"), std::string::npos)
                << e.what();
        }
    }
    std::filesystem::remove(pipe);
}

} // namespace
} // namespace engine
