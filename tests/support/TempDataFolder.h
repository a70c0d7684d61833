#pragma once
// A temporary folder for one test, "hg-<name>-XXXXXX" under the system's temporary folder, removed
// with the object. Its data/ subfolder becomes the persistent data path (the save files' folder),
// unless the folder is a plain one (screenshots, content); content/ is there for tests that write
// content of their own.

#include <filesystem>
#include <string>

namespace game::testing {

class TempDataFolder {
public:
    enum class Kind {
        Data,  // data/ becomes the persistent data path
        Plain, // the persistent data path is left as it is
    };

    explicit TempDataFolder(const std::string& name = "test", Kind kind = Kind::Data);
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }
    /// The persistent data path.
    std::filesystem::path data() const { return root_ / "data"; }
    /// Content of the test's own (not created until written to).
    std::filesystem::path content() const { return root_ / "content"; }
    /// A path under the folder, as a string.
    std::string File(const std::string& relative) const { return (root_ / relative).string(); }

    /// Writes `text` to a file under the folder, making its parent folders.
    void Write(const std::string& relative, const std::string& text) const;
    std::string Read(const std::string& relative) const;

    static void WriteFile(const std::filesystem::path& path, const std::string& text);
    /// The whole file, or "" when it cannot be read.
    static std::string ReadFile(const std::filesystem::path& path);

private:
    std::filesystem::path root_;
};

} // namespace game::testing
