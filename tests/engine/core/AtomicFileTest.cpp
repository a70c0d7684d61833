// What the safe writer opens at a name it is given: a regular file only. A device or a pipe there is
// refused from what the name shows, before anything is opened: opening a device alone can act on it
// (rewind a tape, take a line), and a pipe's reader would see a writer come.

#include "engine/core/AtomicFile.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(AtomicFileTest, AnAppendRefusesADeviceOrAPipeAtItsNameWithoutOpeningIt) {
    const fs::path folder = fs::temp_directory_path() / ("hallowgrit-atomic-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    struct Case {
        const char* name;
        bool device;
    };
    for (const Case c : {Case{"device", true}, Case{"pipe", false}}) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder / c.name;
        // A device of the test's own (the null device's numbers); without the right to make one,
        // the case is the pipe's.
        if (c.device && ::mknod(file.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) != 0)
            continue;
        if (!c.device) {
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        }
        // A reader on the pipe, so that an open for writing would succeed rather than fail.
        const int reader = c.device ? -1 : ::open(file.c_str(), O_RDONLY | O_NONBLOCK);
        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(::inotify_add_watch(watch, file.c_str(), IN_OPEN), 0);

        const std::optional<std::string> refusal = AtomicFile::Append(file, "a line\n");
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(*refusal, "is not a regular file");
        char events[4096];
        EXPECT_LT(::read(watch, events, sizeof events), 0) << "the writer opened it";

        ::close(watch);
        if (reader >= 0)
            ::close(reader);
    }
    fs::remove_all(folder);
}

// A kill during an earlier append leaves its last line cut: the next record starts on a line of
// its own instead of being glued to the cut one.
TEST(AtomicFileTest, AnAppendStartsOnALineOfItsOwn) {
    const fs::path folder = fs::temp_directory_path() / ("hallowgrit-append-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    struct Case {
        const char* name;
        std::optional<std::string> before; // none: no file yet
        const char* after;
    };
    const Case cases[] = {
        {"no file", std::nullopt, "{\"review\":\"launched\"}\n"},
        {"empty file", "", "{\"review\":\"launched\"}\n"},
        {"whole last line", "{\"a\":1}\n", "{\"a\":1}\n{\"review\":\"launched\"}\n"},
        {"cut last line", "{\"a\":1}\n{\"review\": \"launched\"",
         "{\"a\":1}\n{\"review\": \"launched\"\n{\"review\":\"launched\"}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder / "events.jsonl";
        fs::remove(file);
        if (c.before) {
            std::FILE* out = std::fopen(file.c_str(), "wb");
            ASSERT_NE(out, nullptr);
            std::fwrite(c.before->data(), 1, c.before->size(), out);
            std::fclose(out);
        }
        ASSERT_EQ(AtomicFile::Append(file, "{\"review\":\"launched\"}\n"), std::nullopt);
        std::FILE* in = std::fopen(file.c_str(), "rb");
        ASSERT_NE(in, nullptr);
        std::string text;
        char buffer[256];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
            text.append(buffer, n);
        std::fclose(in);
        EXPECT_EQ(text, c.after);
    }
    fs::remove_all(folder);
}

// A file of any name the folder takes is written, however little room its name leaves for the
// temporary's suffix, and the temporary a killed write of it left is found by the clean-up.
TEST(AtomicFileTest, ATemporaryFitsWheneverItsFilesNameDoes) {
    const fs::path folder = fs::temp_directory_path() / ("hallowgrit-long-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const size_t length : {200u, 222u, 223u, 240u, 255u}) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - 4, 'n') + ".png";
        const fs::path file = folder / name;
        std::FILE* old = std::fopen(file.c_str(), "wb");
        ASSERT_NE(old, nullptr);
        std::fclose(old);
        std::vector<std::string> during;
        const std::optional<std::string> failure = AtomicFile::Replace(file, {"picture", "."}, [&] {
            for (const auto& entry : fs::directory_iterator(folder))
                during.push_back(entry.path().filename().string());
        });
        ASSERT_EQ(failure, std::nullopt);
        EXPECT_EQ(fs::file_size(file), 8u);
        ASSERT_EQ(during.size(), 2u) << "the file and its temporary";
        const std::string temporary = during[0] == name ? during[1] : during[0];
        EXPECT_LE(temporary.size(), 255u);
        // Left by a write killed halfway: the next clean-up of the file takes it.
        std::FILE* left = std::fopen((folder / temporary).c_str(), "wb");
        ASSERT_NE(left, nullptr);
        std::fclose(left);
        EXPECT_EQ(AtomicFile::RemoveLeftovers(file), 1);
        EXPECT_FALSE(fs::exists(folder / temporary));
        fs::remove(file);
    }
    fs::remove_all(folder);
}

} // namespace
} // namespace engine
