/*
 * Answers each query by scanning the captured lines from the start, so results follow whatever the
 * sink has appended, or a test has cleared, up to that moment.
 */
#include "tests/support/LogCapture.h"

#include <utility>

namespace game::testing {

LogCapture::LogCapture() {
    // The sink holds `this`, so the capture must stay at one address while installed. Tag and
    // message arrive as views and are copied, so the kept lines don't depend on the logger's
    // buffers.
    previous_ =
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view tag, std::string_view message) {
            lines.push_back({level, std::string(tag), std::string(message)});
        });
}

LogCapture::~LogCapture() {
    // Nested captures must end in reverse order, as each puts back the sink it found.
    engine::Log::SetSink(std::move(previous_));
}

int LogCapture::Count(std::string_view part) const {
    int n = 0;
    for (const Line& line : lines)
        n += line.message.find(part) != std::string::npos ? 1 : 0;
    return n;
}

int LogCapture::Count(engine::LogLevel atLeast, std::initializer_list<std::string_view> pieces) const {
    int n = 0;
    for (const Line& line : lines) {
        // Relies on the LogLevel values rising with severity.
        if (static_cast<int>(line.level) < static_cast<int>(atLeast))
            continue;
        // With no pieces this stays true, so the level alone decides.
        bool all = true;
        for (std::string_view piece : pieces)
            all = all && line.message.find(piece) != std::string::npos;
        n += all ? 1 : 0;
    }
    return n;
}

int LogCapture::CountAt(engine::LogLevel level, std::string_view part) const {
    int n = 0;
    // An empty `part` is found in any message, which lets Has() ask about a level alone.
    for (const Line& line : lines)
        n += line.level == level && line.message.find(part) != std::string::npos ? 1 : 0;
    return n;
}

bool LogCapture::ContainsText(std::string_view part) const {
    // Searching the joined text lets `part` span the tag and the message.
    for (const Line& line : lines)
        if (line.Text().find(part) != std::string::npos)
            return true;
    return false;
}

bool LogCapture::HasMessage(std::string_view message) const {
    for (const Line& line : lines)
        if (line.message == message)
            return true;
    return false;
}

std::vector<LogCapture::Line> LogCapture::At(engine::LogLevel level) const {
    std::vector<Line> found;
    for (const Line& line : lines)
        if (line.level == level)
            found.push_back(line);
    return found;
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> texts;
    for (const Line& line : lines)
        texts.push_back(line.Text());
    return texts;
}

std::string LogCapture::Text() const {
    std::string text;
    for (const Line& line : lines)
        text += line.Text() + "\n";
    return text;
}

} // namespace game::testing
