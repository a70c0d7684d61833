#pragma once
// The game's command line: parsed into LaunchOptions, or a usage error with its message.

#include "frame/records/Difficulty.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct ScreenshotRequest {
    uint64_t frame = 0;
    std::string file;
};

/// The level given by --level LOOP:LEVEL:DIFFICULTY, checked against the content when the game starts.
struct LevelChoice {
    int gameLoopIndex = 0;
    /// From 1; 0 when the level was named.
    int levelNumber = 0;
    /// The configuration name when the level was named, else empty.
    std::string levelName;
    Difficulty difficulty = Difficulty::Training;
};

struct LaunchOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool debug = false;
    std::optional<uint64_t> frames; // stop after this many frames
    float fps = 60.0f;              // headless frame step is 1/fps; window frames are paced to it
    uint64_t seed = 0;
    std::string dataDir; // empty: the default persistent data folder
    std::string appId;   // empty: the store edition's identifier
    std::string scene;   // empty: the first scene
    std::vector<ScreenshotRequest> screenshots;
    std::string inputScript;
    std::optional<LevelChoice> level; // fills "CurrentLevel" before the first scene
    /// Window or off-screen size in pixels; 0 takes the renderer's default. Set by tests.
    int width = 0;
    int height = 0;
};

class CommandLine {
public:
    /// The frame rates --fps takes. Below 20 a frame is too long for the last floor's build, a chain
    /// of animations each begun on a frame, to end before its step's pop-in has risen: the fever
    /// then doubles one step fewer, and the same taps save another score (from 12 frames a second
    /// down on level 22 at Training, from 5 on level 1). At 20 the build still ends 0.35 s, seven
    /// frames, ahead on every Training stage. Below 3 the engine slows the game clock itself.
    static constexpr int MIN_FPS = 20;
    static constexpr int MAX_FPS = 1000;

    struct Result {
        LaunchOptions options;
        std::string error; // non-empty: a usage error to print, exit code 2
    };

    static Result Parse(const std::vector<std::string>& args);
    static std::string Usage();
    /// "LOOP:LEVEL:DIFFICULTY": a game loop index from 0, a level number from 1 or a level's
    /// configuration name, and a stage by name (any case) or number. Empty error on success.
    static std::string ParseLevel(const std::string& text, LevelChoice& out);
};

} // namespace game
