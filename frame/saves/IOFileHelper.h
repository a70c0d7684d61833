#pragma once
// The plain file work of the save files. An overwrite writes the whole line to a temporary file in
// the same folder, flushes it to the disk and renames it over the old file, so that a crash or a
// full disk during a save leaves the previous file whole. An append (overwrite false) adds one line,
// for the research log.

#include "engine/assets/BoundedJson.h"
#include "frame/records/JsonReader.h"
#include "frame/saves/EncryptionHelper.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace game {

class IOFileHelper {
public:
    static constexpr const char* TAG = "IOFileHelper";
    /// The platform's line end, written after every line.
    static constexpr const char* LINE_END = "\n";
    /// Suffix given to a file that cannot be read, so that a fresh one never replaces it unseen.
    static constexpr const char* UNREADABLE_SUFFIX = ".unreadable";

    IOFileHelper();
    static IOFileHelper& Instance();

    bool DoesFileExists(const std::string& filePath) const;
    /// Writes content and a line end; nothing when the path is none. False, with a warning in the
    /// log, when the write failed (an overwrite then leaves the old file as it was).
    bool Write(const std::string& content, const std::optional<std::string>& filePath, bool overwrite);
    /// Write without logging: why the write failed (the path and the system's reason, never the
    /// content), or none when it succeeded. For a caller that reports the failure its own way.
    std::optional<std::string> TryWrite(const std::string& content, const std::string& filePath,
                                        bool overwrite);
    /// The whole text of the file; IOException when it does not exist, cannot be read or is larger
    /// than a save file may be (engine::BoundedJson::MAX_SAVE_BYTES).
    std::string Read(const std::string& filePath) const;

    /// The record as one line of compact JSON, enciphered when asked.
    template <class T>
    bool WriteJson(const T& content, const std::optional<std::string>& filePath, bool overwrite,
                   bool encrypt) {
        std::string text =
            content.ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        if (encrypt)
            text = encryptionHelper.Encrypt(text);
        return Write(text, filePath, overwrite);
    }

    template <class T> std::shared_ptr<T> ReadJson(const std::string& filePath, bool decrypt) {
        return Decrypt<T>(Read(filePath), decrypt, filePath);
    }

    /// Parses rawContent as the record, deciphering it first when asked; source names it in errors.
    /// Throws DecryptionException, engine::BoundedJson::Error, nlohmann::json::exception or
    /// JsonReader::FieldError when it cannot.
    template <class T>
    std::shared_ptr<T> Decrypt(const std::string& rawContent, bool decrypt,
                               const std::string& source = "the saved record") {
        const std::string text = decrypt ? encryptionHelper.Decrypt(rawContent) : rawContent;
        nlohmann::json json = engine::BoundedJson::Parse(text, source, engine::BoundedJson::MAX_SAVE_BYTES);
        JsonReader::RequireObject(json);
        auto record = std::make_shared<T>();
        record->FromJson(json);
        return record;
    }

    /// Renames an unreadable file to its name + ".unreadable" (numbered when taken) and returns the
    /// new path, or none when it could not be moved.
    std::optional<std::string> MoveAside(const std::string& filePath);

    /// Test seam: called during an overwrite once the content is in the temporary file and before
    /// its line end, flush and rename, so that a test can stop the process there.
    void SetInterruptionHook(std::function<void()> hook) { interruptionHook = std::move(hook); }

private:
    std::optional<std::string> Overwrite(const std::string& content, const std::string& filePath);
    std::optional<std::string> Append(const std::string& content, const std::string& filePath);

    EncryptionHelper& encryptionHelper;
    std::function<void()> interruptionHook;
};

} // namespace game
