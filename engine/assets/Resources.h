#pragma once
// Content by resource path: "Folder/Name" resolves to content/Folder/Name with the extension of the
// kind asked for (.json text, .ogg/.wav audio, .svg/.png sprites). Roots are searched in order:
// the shipped content/ and the build's generated content (rendered audio).
// A missing resource is an empty result; each caller turns it into its own error.

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Template;

class Resources {
public:
    static const std::vector<std::filesystem::path>& Roots();
    static void SetRoots(std::vector<std::filesystem::path> roots);

    /// The first existing file for the path with one of the extensions (each with its dot); the path
    /// itself is tried as given first when it already names a file.
    static std::optional<std::filesystem::path> Resolve(const std::string& path,
                                                        std::initializer_list<const char*> extensions);
    /// Text of "path.json" (or of the path as given, e.g. "Folder/notes.txt").
    static std::optional<std::string> LoadText(const std::string& path);
    static std::optional<std::filesystem::path> ResolveAudio(const std::string& path);
    static std::optional<std::filesystem::path> ResolveSprite(const std::string& path);
    /// The registered object template, or null.
    static const Template* LoadTemplate(const std::string& path);

    /// Reads a whole file of at most BoundedJson::MAX_BYTES; empty, with an error in the log naming
    /// the file, when it cannot be read or is larger.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file);
};

} // namespace engine
