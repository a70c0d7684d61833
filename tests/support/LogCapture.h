#pragma once
// The engine log seen by a test: installs a sink on construction that keeps every line (level, tag,
// message), and puts the previous sink back on destruction.

#include "engine/core/Log.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace game::testing {

class LogCapture {
public:
    struct Line {
        engine::LogLevel level;
        std::string tag;
        std::string message;

        /// "tag: message".
        std::string Text() const { return tag + ": " + message; }
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> lines;

    auto begin() const { return lines.begin(); }
    auto end() const { return lines.end(); }
    bool empty() const { return lines.empty(); }
    size_t size() const { return lines.size(); }
    void clear() { lines.clear(); }

    /// Lines whose message contains `part`.
    int Count(std::string_view part) const;
    /// Lines at this level or above whose message contains every piece.
    int Count(engine::LogLevel atLeast, std::initializer_list<std::string_view> pieces = {}) const;
    /// Lines at exactly this level whose message contains `part`.
    int CountAt(engine::LogLevel level, std::string_view part = {}) const;
    bool Contains(std::string_view part) const { return Count(part) > 0; }
    bool Contains(engine::LogLevel level, std::string_view part) const { return CountAt(level, part) > 0; }
    /// Whether a line's "tag: message" contains `part`.
    bool ContainsText(std::string_view part) const;
    /// Whether a line has exactly this message.
    bool HasMessage(std::string_view message) const;
    bool Has(engine::LogLevel level) const { return CountAt(level) > 0; }

    std::vector<Line> At(engine::LogLevel level) const;
    std::vector<Line> Warnings() const { return At(engine::LogLevel::Warning); }
    std::vector<Line> Errors() const { return At(engine::LogLevel::Error); }

    /// Every line as "tag: message".
    std::vector<std::string> Texts() const;
    /// Every line as "tag: message\n", for failure messages.
    std::string Text() const;

private:
    engine::Log::Sink previous_;
};

using LogLine = LogCapture::Line;

} // namespace game::testing
