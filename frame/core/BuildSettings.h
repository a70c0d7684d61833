#pragma once
// Build settings that must stay out of the source code (the progress-file key and vector, later the
// mail account): a JSON object of texts in the settings file shipped beside the game, each value
// overridable by an environment variable. Values are never logged; messages name settings only.
//
// The file is, in order of precedence: the path given to SetSettingsFilePath, the environment
// variable HALLOWGRIT_SETTINGS_FILE, then the build's default (config/settings.json of the source tree).

#include <map>
#include <optional>
#include <string>

namespace game {

class BuildSettings {
public:
    static constexpr const char* SETTINGS_FILE_VARIABLE = "HALLOWGRIT_SETTINGS_FILE";

    BuildSettings();
    static BuildSettings& Instance();

    /// The value of a setting: the environment variable when set and not empty, else the file's value.
    std::optional<std::string> Get(const std::string& key, const char* environmentVariable) const;
    /// Why the file could not be used (missing, unreadable, not an object of texts), or empty.
    const std::string& FileProblem() const { return fileProblem; }
    /// A setting of a readable file that is not a text (naming the setting and its kind, never its
    /// value), or empty: an enciphering edition stops on it as on a file it cannot use.
    const std::string& ValueProblem() const { return valueProblem; }
    const std::string& FilePath() const { return filePath; }

    static std::string SettingsFilePath();
    /// Tests point the game at their own file; an empty path restores the default.
    static void SetSettingsFilePath(std::string path);

private:
    std::string filePath;
    std::map<std::string, std::string> values;
    std::string fileProblem;
    std::string valueProblem;
};

} // namespace game
