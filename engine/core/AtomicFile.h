#pragma once
// Replaces a file whole or not at all: the new content goes to a temporary file created new beside
// it (a unique name, never an existing file or a link someone left there), is flushed to disk and
// renamed over the file, so that a crash, a full disk or a hostile link never damages the file or
// writes anywhere else. Appends and files named by the user go through here too: only a regular
// file is ever opened, never through a link at its name, and never waited on (a pipe is refused).

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AtomicFile {
public:
    /// Suffix of the temporary files, followed by a dot and a unique part. A file name too long to
    /// take them is shortened before the suffix, so that a temporary's name never passes the limit.
    static constexpr const char* TEMPORARY_SUFFIX = ".tmp";
    /// The most a temporary's name adds to its file's: the suffix, a dot and the unique part (the
    /// process, a count and the clock, each of at most ten digits, apart by dashes).
    static constexpr size_t LONGEST_TEMPORARY_PART = 4 + 1 + 10 + 1 + 10 + 1 + 10;

    /// Writes the parts one after the other and renames the result over `file`. `betweenParts` runs
    /// after the first part (tests stop a write there). Returns none on success, else the failed step
    /// and the system's error ("create: Permission denied"); the file is then as it was.
    static std::optional<std::string> Replace(const std::filesystem::path& file,
                                              const std::vector<std::string_view>& parts,
                                              const std::function<void()>& betweenParts = nullptr);

    /// Adds `text` at the end of `file`, creating it when missing. Refused without opening anything
    /// when something other than a regular file is at the name (a link, a pipe, a folder, a device).
    /// Returns none on success, else why ("is not a regular file", "open: Permission denied").
    static std::optional<std::string> Append(const std::filesystem::path& file, std::string_view text);
    /// Why `file` may not be replaced by a user's file: something other than a regular file is at
    /// its name (a link is not followed). None when a regular file or nothing is there.
    static std::optional<std::string> NotARegularFile(const std::filesystem::path& file);
    /// Removes the temporary files that interrupted writes of `file` left beside it: those of this
    /// process and of processes that are gone (a running one may still be writing its own). Returns
    /// how many were removed.
    static int RemoveLeftovers(const std::filesystem::path& file);
    /// The same for every file of `folder` (a folder of files named at run time, as the boards).
    static int RemoveLeftoversIn(const std::filesystem::path& folder);

    /// Writes all of `data` to an open descriptor, going on after interruptions; false on an error
    /// (errno tells which).
    static bool WriteAll(int fd, std::string_view data);
    /// Flushes the folder holding `file`, so that a rename or a new name in it is durable.
    static void SyncFolder(const std::filesystem::path& file);
};

} // namespace engine
