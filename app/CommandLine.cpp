#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace game {

namespace {

bool ParseUnsigned(const std::string& text, uint64_t& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseFloat(const std::string& text, float& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

} // namespace

std::string CommandLine::Usage() {
    return "Usage: hallowgrit [options]\n"
           "  --help                  show this help and exit\n"
           "  --version               show the version and exit\n"
           "  --headless              no window and no sound device; fixed frame step\n"
           "  --frames N              stop after N frames\n"
           "  --fps F                 frames per second (headless step 1/F; default 60)\n"
           "  --seed S                seed of the random numbers (default 0)\n"
           "  --data-dir DIR          folder for the save files\n"
           "  --app-id ID             application identifier (chooses the edition)\n"
           "  --scene NAME            start in this scene instead of the first one\n"
           "  --screenshot FRAME:FILE write what the screen shows after frame FRAME to FILE (PNG); repeatable\n"
           "  --input-script FILE     play the timed input events of FILE (JSON, see the README)\n"
           "  --debug                 turn the debug switch on (log, developer keys)\n";
}

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args) {
    Result r;
    LaunchOptions& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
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
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--debug") {
            o.debug = true;
        } else if (a == "--frames") {
            uint64_t n = 0;
            if (!value(v)) return r;
            if (!ParseUnsigned(v, n) || n == 0) {
                r.error = "--frames takes a whole number above 0, not '" + v + "'";
                return r;
            }
            o.frames = n;
        } else if (a == "--fps") {
            if (!value(v)) return r;
            if (!ParseFloat(v, o.fps) || o.fps < 1.0f || o.fps > 1000.0f) {
                r.error = "--fps takes a number from 1 to 1000, not '" + v + "'";
                return r;
            }
        } else if (a == "--seed") {
            if (!value(v)) return r;
            if (!ParseUnsigned(v, o.seed)) {
                r.error = "--seed takes a whole number, not '" + v + "'";
                return r;
            }
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return r;
        } else if (a == "--app-id") {
            if (!value(o.appId)) return r;
            if (o.appId.empty()) {
                r.error = "--app-id takes a non-empty identifier";
                return r;
            }
        } else if (a == "--scene") {
            if (!value(o.scene)) return r;
        } else if (a == "--screenshot") {
            if (!value(v)) return r;
            size_t colon = v.find(':');
            ScreenshotRequest shot;
            if (colon == std::string::npos || !ParseUnsigned(v.substr(0, colon), shot.frame) || shot.frame == 0 ||
                colon + 1 >= v.size()) {
                r.error = "--screenshot takes FRAME:FILE with FRAME above 0, not '" + v + "'";
                return r;
            }
            shot.file = v.substr(colon + 1);
            o.screenshots.push_back(shot);
        } else if (a == "--input-script") {
            if (!value(o.inputScript)) return r;
        } else {
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    return r;
}

} // namespace game
