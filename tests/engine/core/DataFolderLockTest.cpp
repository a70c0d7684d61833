// The start's proof that the data folder can be written: the file it makes beside the lock is
// named as a temporary of the lock's, so that one a killed start left is removed by the next start.

#include "engine/core/DataFolderLock.h"

#include "engine/core/AtomicFile.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The names of the files made in `folder` since the watch began.
std::vector<std::string> MadeIn(int watch) {
    std::vector<std::string> names;
    alignas(inotify_event) char events[8192];
    for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;)
        for (char* at = events; at < events + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if ((event->mask & IN_CREATE) != 0 && event->len > 0)
                names.emplace_back(event->name);
            at += sizeof(inotify_event) + event->len;
        }
    return names;
}

TEST(DataFolderLockTest, TheProbeOfAKilledStartIsRemovedByTheNext) {
    const fs::path folder = fs::temp_directory_path() / ("hallowgrit-lock-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, folder.c_str(), IN_CREATE), 0);
    std::string probe;
    {
        DataFolderLock first(folder, 100);
        for (const std::string& name : MadeIn(watch))
            if (name != DataFolderLock::FILE_NAME)
                probe = name;
    }
    ::close(watch);
    ASSERT_FALSE(probe.empty()) << "no file was made beside the lock";
    EXPECT_EQ(probe.size(), 100u);
    EXPECT_FALSE(fs::exists(folder / probe)) << "the probe stayed";

    // What a start killed between making its probe and removing it leaves.
    std::FILE* left = std::fopen((folder / probe).c_str(), "wb");
    ASSERT_NE(left, nullptr);
    std::fclose(left);
    {
        DataFolderLock next(folder, 100);
        EXPECT_FALSE(fs::exists(folder / probe)) << "the next start left the probe there";
    }
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(folder), fs::directory_iterator()),
              std::vector<fs::path>{folder / DataFolderLock::FILE_NAME});
    fs::remove_all(folder);
}

} // namespace
} // namespace engine
