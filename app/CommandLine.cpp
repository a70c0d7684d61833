/*
 * Turns the argument list into LaunchOptions in one pass from left to right, stopping at the first
 * mistake with a message in the result's error field. Text passes through small strict parsers
 * that must consume the whole string, so "12x" is refused instead of read as 12. Only the form of
 * a value is judged here; whether a scene, game loop or level exists is checked later by
 * GameDriver, once content is registered. A caller has to look at the error before using the
 * options, because those read before the mistake stay filled in.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace game {

namespace {

bool ParseUnsigned(const std::string& text, uint64_t& out) {
    if (text.empty())
        return false;
    // from_chars takes no leading blank or '+', and no '-' for an unsigned type. A number too
    // large for 64 bits comes back as an error code, not a wrapped value.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseFloat(const std::string& text, float& out) {
    if (text.empty())
        return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars also reads "inf" and "nan". NaN has to stop here: it compares false with both
    // bounds, so a range check like that of --fps would let it through.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// Unlike ParseUnsigned this takes a leading '-', so ParseLevel asks IsDigits first.
bool ParseInt(const std::string& text, int& out) {
    if (text.empty())
        return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool IsDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The identifier names the data folder: no separator, and no "." or ".." that climbs out of it.
bool IsIdentifier(const std::string& text) {
    auto plain = [](unsigned char c) { return std::isalnum(c) != 0; };
    // Requiring a letter or digit in front rules out ".", ".." and hidden names, while "a.b-c"
    // passes. The cast to unsigned char matters because isalnum is undefined for a negative char.
    return !text.empty() && text.size() <= 255 && plain(static_cast<unsigned char>(text[0])) &&
           std::all_of(text.begin(), text.end(), [&](char c) {
               return plain(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
           });
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

std::string CommandLine::ParseLevel(const std::string& text, LevelChoice& out) {
    const size_t first = text.find(':');
    const size_t second = first == std::string::npos ? std::string::npos : text.find(':', first + 1);
    // Exactly two colons pass. "0:12:hard" gives first = 1 and second = 4, hence the parts "0",
    // "12" and "hard".
    if (second == std::string::npos || text.find(':', second + 1) != std::string::npos)
        return "three parts separated by ':' are needed";
    const std::string loop = text.substr(0, first);
    const std::string level = text.substr(first + 1, second - first - 1);
    const std::string stage = text.substr(second + 1);
    LevelChoice choice;
    // IsDigits has already refused a sign and an empty part, so ParseInt can fail here only on a
    // number too large for an int.
    if (!IsDigits(loop) || !ParseInt(loop, choice.gameLoopIndex))
        return "the game loop '" + loop + "' is not a whole number from 0";
    if (level.empty())
        return "the level is missing";
    // All digits means a number, so a level whose name is only digits cannot be chosen by name.
    // "12a" goes to the name branch and leaves levelNumber at 0, and GameDriver tells the two
    // cases apart by the empty levelName.
    if (IsDigits(level)) {
        if (!ParseInt(level, choice.levelNumber) || choice.levelNumber < 1)
            return "the level number '" + level + "' is not a whole number from 1";
    } else {
        // A name reaches resource paths: keep it to one plain path segment.
        for (char c : level)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'))
                return "the level name '" + level + "' may hold only letters, digits, '_' and '-'";
        choice.levelName = level;
    }
    std::optional<Difficulty> difficulty;
    if (IsDigits(stage)) {
        int number = -1;
        // A number too large for an int leaves difficulty empty and ends in the same refusal as an
        // unknown name.
        if (ParseInt(stage, number))
            difficulty = EnumFromNumber<Difficulty>(number);
    } else {
        for (const auto& [value, name] : EnumNames<Difficulty>::values)
            if (Lower(std::string(name)) == Lower(stage))
                difficulty = value;
    }
    if (!difficulty || *difficulty == Difficulty::None)
        return "the stage '" + stage + "' is none of Training, Easy, Medium, Hard";
    choice.difficulty = *difficulty;
    // Written only once every part has passed, so a refused text leaves the caller's choice
    // untouched.
    out = choice;
    return {};
}

std::string CommandLine::Usage() {
    // The frame rate range and the default of 60 are typed out here; a change to MIN_FPS, MAX_FPS
    // or the default in LaunchOptions needs this text changed too.
    return "Usage: hallowgrit [options]\n"
           "  --help                  show this help and exit\n"
           "  --version               show the version and exit\n"
           "  --headless              no window and no sound device; fixed frame step\n"
           "  --frames N              stop after N frames\n"
           "  --fps F                 frames per second, 20 to 1000 (headless step 1/F; default 60)\n"
           "  --seed S                seed of the random numbers (default 0)\n"
           "  --data-dir DIR          folder for the save files\n"
           "  --app-id ID             application identifier (chooses the edition)\n"
           "  --scene NAME            start in this scene instead of the first one\n"
           "  --screenshot FRAME:FILE write what the screen shows after frame FRAME to FILE (PNG); "
           "repeatable\n"
           "  --input-script FILE     play the timed input events of FILE (JSON, see the README)\n"
           "  --level LOOP:LEVEL:DIFFICULTY\n"
           "                          play this level when the level scene opens: game loop from 0, level\n"
           "                          number from 1 (or its configuration name), stage (Training, Easy,\n"
           "                          Medium, Hard)\n"
           "  --debug                 turn the debug switch on (log, developer keys)\n";
}

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args) {
    Result r;
    LaunchOptions& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, so the loop's own step then skips it. The next argument is
        // taken whatever it looks like: in "--frames --debug" the text "--debug" is the value, and
        // fails as a number. The reference a still names the option afterwards.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after --help and --version, so a later mistake still wins: Main
            // looks at the error first.
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--debug") {
            o.debug = true;
        } else if (a == "--frames") {
            uint64_t n = 0;
            if (!value(v))
                return r;
            // Zero is refused because Step compares the frame count with this limit before it
            // ticks, so the run would end without a frame.
            if (!ParseUnsigned(v, n) || n == 0) {
                r.error = "--frames takes a whole number above 0, not '" + v + "'";
                return r;
            }
            o.frames = n;
        } else if (a == "--fps") {
            if (!value(v))
                return r;
            if (!ParseFloat(v, o.fps) || o.fps < static_cast<float>(MIN_FPS) ||
                o.fps > static_cast<float>(MAX_FPS)) {
                r.error = "--fps takes a number from " + std::to_string(MIN_FPS) + " to " +
                          std::to_string(MAX_FPS) + ", not '" + v + "'";
                return r;
            }
        } else if (a == "--seed") {
            if (!value(v))
                return r;
            if (!ParseUnsigned(v, o.seed)) {
                r.error = "--seed takes a whole number, not '" + v + "'";
                return r;
            }
        } else if (a == "--data-dir") {
            if (!value(o.dataDir))
                return r;
            // An empty dataDir stands for the default folder, so an explicit empty value would
            // quietly save there. --app-id refuses one for the same reason.
            if (o.dataDir.empty()) {
                r.error = "--data-dir takes a folder, not an empty value";
                return r;
            }
        } else if (a == "--app-id") {
            if (!value(o.appId))
                return r;
            if (o.appId.empty()) {
                r.error = "--app-id takes a non-empty identifier";
                return r;
            }
            if (!IsIdentifier(o.appId)) {
                r.error =
                    "--app-id takes an identifier of letters, digits, '.', '-' and '_' that starts with "
                    "a letter or digit, not '" +
                    o.appId + "'";
                return r;
            }
        } else if (a == "--scene") {
            if (!value(o.scene))
                return r;
        } else if (a == "--screenshot") {
            if (!value(v))
                return r;
            // Splitting at the first colon lets the file name hold more of them: "120:C:/a.png" is
            // frame 120 and file "C:/a.png". Frame 0 is refused since frames are matched from 1.
            size_t colon = v.find(':');
            ScreenshotRequest shot;
            if (colon == std::string::npos || !ParseUnsigned(v.substr(0, colon), shot.frame) ||
                shot.frame == 0 || colon + 1 >= v.size()) {
                r.error = "--screenshot takes FRAME:FILE with FRAME above 0, not '" + v + "'";
                return r;
            }
            shot.file = v.substr(colon + 1);
            // Requests add up in the order given, and GameDriver's constructor sorts them by
            // frame. For the other options that take a value, the last one given counts.
            o.screenshots.push_back(shot);
        } else if (a == "--level") {
            if (!value(v))
                return r;
            LevelChoice choice;
            std::string error = ParseLevel(v, choice);
            if (!error.empty()) {
                r.error = "--level takes LOOP:LEVEL:DIFFICULTY, not '" + v + "': " + error;
                return r;
            }
            o.level = choice;
        } else if (a == "--input-script") {
            if (!value(o.inputScript))
                return r;
            if (o.inputScript.empty()) {
                r.error = "--input-script takes a file, not an empty value";
                return r;
            }
        } else {
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    return r;
}

} // namespace game
