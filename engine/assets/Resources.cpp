/*
 * Finds content files by relative path under an ordered list of root folders and reads them whole.
 * Resolve does the search for text, audio and sprites alike; its callers differ in the extensions
 * they pass. Failures come back as empty results instead of exceptions from the reader. Templates
 * are looked up in their own registry, not on disk.
 */
#include "engine/assets/Resources.h"

#include "engine/assets/BoundedJson.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"

#include <system_error>

namespace engine {

namespace {
// Made on first use, so code that runs during static initialization can already ask for the roots.
std::vector<std::filesystem::path>& RootList() {
    static std::vector<std::filesystem::path> roots{HG_CONTENT_DIR, HG_GENERATED_CONTENT_DIR};
    return roots;
}

// Something else at a resource's name (a folder, a pipe, a link to nothing) is left out, and said.
bool IsFile(const std::filesystem::path& p) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec))
        return true;
    // symlink_status does not follow the link, so a link to nothing still counts as present and is
    // logged, while a name that is simply absent stays silent.
    if (std::filesystem::exists(std::filesystem::symlink_status(p, ec)))
        Log::Error("Resources", p.string() + " is not a regular file; it is left out");
    return false;
}

// Resource paths are relative and never climb out of the content roots.
bool IsSafeRelative(const std::string& path) {
    if (path.empty() || path.front() == '/')
        return false;
    std::filesystem::path p(path);
    // Whole path parts are compared: "a/../b" is refused, "a..b" passes.
    for (const auto& part : p)
        if (part == "..")
            return false;
    return true;
}
} // namespace

const std::vector<std::filesystem::path>& Resources::Roots() {
    return RootList();
}

void Resources::SetRoots(std::vector<std::filesystem::path> roots) {
    RootList() = std::move(roots);
}

std::optional<std::filesystem::path> Resources::Resolve(const std::string& path,
                                                        std::initializer_list<const char*> extensions) {
    if (!IsSafeRelative(path))
        return std::nullopt;
    // The root outranks the extension: with {".svg", ".png"}, a .png in the first root wins over a
    // .svg in the second.
    for (const auto& root : RootList()) {
        for (const char* ext : extensions) {
            std::filesystem::path candidate = root / (path + ext);
            if (IsFile(candidate))
                return candidate;
        }
        // Within a root the path as given comes after the extensions: LoadText("Folder/notes.txt")
        // tries "Folder/notes.txt.json", then "Folder/notes.txt".
        std::filesystem::path exact = root / path;
        if (exact.has_extension() && IsFile(exact))
            return exact;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& file) {
    try {
        return BoundedJson::ReadFile(file);
    } catch (const BoundedJson::Error& e) {
        Log::Error("Resources", e.what());
        return std::nullopt;
    }
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto file = Resolve(path, {".json"});
    if (!file)
        return std::nullopt;
    return ReadFile(*file);
}

std::optional<std::filesystem::path> Resources::ResolveAudio(const std::string& path) {
    return Resolve(path, {".ogg", ".wav", ".flac"});
}

std::optional<std::filesystem::path> Resources::ResolveSprite(const std::string& path) {
    return Resolve(path, {".svg", ".png"});
}

const Template* Resources::LoadTemplate(const std::string& path) {
    return Templates::Instance().Find(path);
}

} // namespace engine
