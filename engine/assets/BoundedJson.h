#pragma once
// The one reader of JSON that comes from outside the program (save files, input scripts, the
// settings file, content): only a regular file is read, never waiting on a pipe or a device, up to a
// size limit, and the text is parsed with a nesting limit in a time linear in its size, so that a
// hostile file costs at most a few megabytes and milliseconds. Every refusal is a BoundedJson::Error
// whose message names the source; parser messages lose their quote of the bytes read, which may be
// a secret.

#include <cstddef>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class BoundedJson {
public:
    /// Largest file read, in bytes: content and scripts stay far below it.
    static constexpr size_t MAX_BYTES = 16u * 1024u * 1024u;
    /// Largest file read for save and settings files, in bytes.
    static constexpr size_t MAX_SAVE_BYTES = 1024u * 1024u;
    /// Deepest nesting of arrays and objects; our records nest fewer than ten levels.
    static constexpr int MAX_DEPTH = 64;

    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    /// The whole file, at most maxBytes; Error "FILE cannot be read", "FILE is not a regular file" or
    /// "FILE is larger than N bytes".
    static std::string ReadFile(const std::filesystem::path& file, size_t maxBytes = MAX_BYTES);

    /// The parsed text; Error "SOURCE does not parse: ...", "... nests deeper than 64 levels", or
    /// "... holds a number out of range" (the parser's number overflow).
    static nlohmann::json Parse(std::string_view text, const std::string& source,
                                size_t maxBytes = MAX_BYTES);
    /// The same, keeping the keys in their order.
    static nlohmann::ordered_json ParseOrdered(std::string_view text, const std::string& source,
                                               size_t maxBytes = MAX_BYTES);

    /// A parser message without its quote of the text read.
    static std::string WithoutQuote(const std::string& message);
};

} // namespace engine
