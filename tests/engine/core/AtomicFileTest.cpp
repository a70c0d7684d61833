// What the safe writer opens at a name it is given: a regular file only. A device or a pipe there is
// refused from what the name shows, before anything is opened: opening a device alone can act on it
// (rewind a tape, take a line), and a pipe's reader would see a writer come.

#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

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

} // namespace
} // namespace engine
