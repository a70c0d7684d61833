#include "frame/saves/IOFileHelper.h"

#include "FrameTestFixture.h"
#include "frame/saves/IOException.h"
#include "tests/support/SaveTemporaries.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game {
namespace {

using testing::FrameTest;
using testing::SaveTemporaries;

class IOFileHelperTest : public FrameTest {
protected:
    std::string PathOf(const std::string& name) const { return (dataDir / name).string(); }
};

TEST_F(IOFileHelperTest, OverwriteWritesOneLineAndLeavesNoTemporaryFile) {
    auto& io = IOFileHelper::Instance();
    const std::string path = PathOf("file.json");
    ASSERT_TRUE(io.Write("first", path, true));
    ASSERT_TRUE(io.Write("second", path, true));
    EXPECT_EQ(ReadFile(path), "second\n");
    EXPECT_EQ(io.Read(path), "second\n");
    EXPECT_TRUE(SaveTemporaries(path).empty());
}

// A link the player left at the old temporary name, or at any name beside the file, is never
// followed: its target outside the data folder stays as it was.
TEST_F(IOFileHelperTest, OverwriteNeverFollowsALinkBesideTheFile) {
    auto& io = IOFileHelper::Instance();
    const std::string path = PathOf("gameStatus.json");
    const std::filesystem::path outside = dataDir.parent_path() / "outside.txt";
    WriteFile(outside.string(), "precious");
    std::filesystem::create_symlink(outside, path + ".tmp");
    ASSERT_TRUE(io.Write("saved", path, true));
    EXPECT_EQ(ReadFile(path), "saved\n");
    EXPECT_EQ(ReadFile(outside.string()), "precious");
    EXPECT_TRUE(std::filesystem::is_symlink(path + ".tmp"));
    EXPECT_TRUE(SaveTemporaries(path).empty());
}

// A folder the player linked elsewhere on purpose is still written through: only the file's own
// neighbours are never followed.
TEST_F(IOFileHelperTest, AFolderThatIsALinkIsWrittenThrough) {
    auto& io = IOFileHelper::Instance();
    const std::filesystem::path real = dataDir.parent_path() / "elsewhere";
    std::filesystem::create_directories(real);
    const std::filesystem::path linked = dataDir / "linked";
    std::filesystem::create_directory_symlink(real, linked);
    const std::string path = (linked / "gameStatus.json").string();
    ASSERT_TRUE(io.Write("saved", path, true));
    ASSERT_TRUE(io.Write("again", path, true));
    EXPECT_EQ(ReadFile((real / "gameStatus.json").string()), "again\n");
    EXPECT_TRUE(SaveTemporaries(path).empty());
}

TEST_F(IOFileHelperTest, AppendAddsALine) {
    auto& io = IOFileHelper::Instance();
    const std::string path = PathOf("log.txt");
    ASSERT_TRUE(io.Write("one", path, false));
    ASSERT_TRUE(io.Write("two", path, false));
    EXPECT_EQ(ReadFile(path), "one\ntwo\n");
}

// The research log's appends go to a regular file only: a link at the name is never followed out
// of the data folder.
TEST_F(IOFileHelperTest, AppendNeverFollowsALink) {
    auto& io = IOFileHelper::Instance();
    const std::string linked = PathOf("linked.txt");
    const std::filesystem::path outside = dataDir.parent_path() / "outside.txt";
    WriteFile(outside.string(), "precious");
    std::filesystem::create_symlink(outside, linked);
    EXPECT_FALSE(io.Write("line", linked, false));
    EXPECT_EQ(ReadFile(outside.string()), "precious");
    EXPECT_TRUE(Logged("Couldn't append to " + linked)) << AllLogs();
}

TEST_F(IOFileHelperTest, NoPathWritesNothing) {
    EXPECT_FALSE(IOFileHelper::Instance().Write("x", std::nullopt, true));
    EXPECT_TRUE(std::filesystem::is_empty(dataDir));
}

TEST_F(IOFileHelperTest, AFailedWriteKeepsThePreviousFileAndSaysSo) {
    auto& io = IOFileHelper::Instance();
    const std::string path = PathOf("file.json");
    ASSERT_TRUE(io.Write("old", path, true));
    // The rename cannot replace a folder standing at the temporary's target: use a folder as target.
    const std::string folderTarget = PathOf("folder.json");
    std::filesystem::create_directories(std::filesystem::path(folderTarget) / "inside");
    EXPECT_FALSE(io.Write("new", folderTarget, true));
    EXPECT_TRUE(Logged("Couldn't save " + folderTarget)) << AllLogs();
    EXPECT_TRUE(SaveTemporaries(folderTarget).empty());
    // A folder that does not exist.
    EXPECT_FALSE(io.Write("new", PathOf("missing/file.json"), true));
    EXPECT_EQ(ReadFile(path), "old\n");
}

TEST_F(IOFileHelperTest, AWriteKilledHalfwayLeavesTheOldFileWhole) {
    // "fast" forks without starting the test again, so the child writes in this test's folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    auto& io = IOFileHelper::Instance();
    const std::string path = PathOf("gameStatus.json");
    ASSERT_TRUE(io.Write("{\"old\":true}", path, true));
    const std::string big(1 << 20, 'x');
    EXPECT_EXIT(
        {
            io.SetInterruptionHook([] { std::raise(SIGKILL); });
            io.Write(big, path, true);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    // Compared as a flag: a broken file would be a megabyte of output.
    EXPECT_TRUE(ReadFile(path) == "{\"old\":true}\n") << "the old file was damaged";
    // The child did die in the middle of its write: the temporary file holds the content only.
    const std::vector<std::filesystem::path> left = SaveTemporaries(path);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(left[0]), big.size());
    // The next save goes through beside the leftover temporary file, and leaves none of its own.
    io.SetInterruptionHook(nullptr);
    ASSERT_TRUE(io.Write("{\"new\":true}", path, true));
    EXPECT_EQ(ReadFile(path), "{\"new\":true}\n");
    EXPECT_EQ(SaveTemporaries(path), left);
}

TEST_F(IOFileHelperTest, ReadOfAMissingFileRaisesIOException) {
    EXPECT_THROW(IOFileHelper::Instance().Read(PathOf("none.json")), IOException);
    EXPECT_FALSE(IOFileHelper::Instance().DoesFileExists(PathOf("none.json")));
}

TEST_F(IOFileHelperTest, MoveAsideNumbersTakenNames) {
    auto& io = IOFileHelper::Instance();
    const std::string path = PathOf("gameStatus.json");
    for (const char* expected : {".unreadable", ".unreadable.1", ".unreadable.2"}) {
        WriteFile(path, expected);
        std::optional<std::string> aside = io.MoveAside(path);
        ASSERT_TRUE(aside);
        EXPECT_EQ(*aside, path + expected);
        EXPECT_EQ(ReadFile(*aside), expected);
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

} // namespace
} // namespace game
