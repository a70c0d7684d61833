/*
 * Collects the settings of a headless game run through chained setters and turns them into a
 * command line. Args() builds the argument list, which Main() hands to the game's own entry point,
 * while Make() goes through Parse() and returns a driver the test can step itself. Settings never
 * given are left out of the list, except the data folder, which is always passed.
 */
#include "tests/support/game/HeadlessDriver.h"

#include "engine/core/Application.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/TestEngine.h"

#include <utility>

namespace game::testing {

HeadlessDriver::HeadlessDriver(std::filesystem::path folder) : folder_(std::move(folder)) {}

HeadlessDriver& HeadlessDriver::Frames(uint64_t frames) {
    frames_ = frames;
    return *this;
}

HeadlessDriver& HeadlessDriver::Fps(float fps) {
    fps_ = fps;
    return *this;
}

HeadlessDriver& HeadlessDriver::Seed(uint64_t seed) {
    seed_ = seed;
    return *this;
}

HeadlessDriver& HeadlessDriver::AppId(std::string appId) {
    appId_ = std::move(appId);
    return *this;
}

HeadlessDriver& HeadlessDriver::Scene(std::string scene) {
    scene_ = std::move(scene);
    return *this;
}

HeadlessDriver& HeadlessDriver::Level(std::string level) {
    level_ = std::move(level);
    return *this;
}

HeadlessDriver& HeadlessDriver::Screenshot(uint64_t frame, const std::filesystem::path& file) {
    // Each call adds one "frame:file" entry, so frame 30 and shot.png become "30:shot.png".
    screenshots_.push_back(std::to_string(frame) + ":" + file.string());
    return *this;
}

HeadlessDriver& HeadlessDriver::Size(int width, int height) {
    width_ = width;
    height_ = height;
    return *this;
}

// The script is written to disk at once, before any driver exists; a later call replaces the path,
// so one script is passed per run.
HeadlessDriver& HeadlessDriver::InputScript(const std::string& json, const std::string& file) {
    const std::filesystem::path script = folder_ / file;
    TempDataFolder::WriteFile(script, json);
    inputScript_ = script.string();
    return *this;
}

HeadlessDriver& HeadlessDriver::Arg(std::string arg) {
    extra_.push_back(std::move(arg));
    return *this;
}

std::vector<std::string> HeadlessDriver::Args() const {
    std::vector<std::string> args{"--headless"};
    if (!scene_.empty())
        args.insert(args.end(), {"--scene", scene_});
    if (!level_.empty())
        args.insert(args.end(), {"--level", level_});
    if (frames_)
        args.insert(args.end(), {"--frames", std::to_string(*frames_)});
    args.insert(args.end(), {"--data-dir", dataDir().string()});
    if (!inputScript_.empty())
        args.insert(args.end(), {"--input-script", inputScript_});
    if (seed_)
        args.insert(args.end(), {"--seed", std::to_string(*seed_)});
    // The rate is passed as a whole number; the cast drops any fraction.
    if (fps_)
        args.insert(args.end(), {"--fps", std::to_string(static_cast<int>(*fps_))});
    if (!appId_.empty())
        args.insert(args.end(), {"--app-id", appId_});
    for (const std::string& shot : screenshots_)
        args.insert(args.end(), {"--screenshot", shot});
    // Free-form arguments come last, after those built from the setters.
    args.insert(args.end(), extra_.begin(), extra_.end());
    return args;
}

CommandLine::Result HeadlessDriver::Parse() const {
    CommandLine::Result parsed = CommandLine::Parse(Args());
    // The size is not part of Args(), so it is put into the parsed options here and reaches
    // drivers built by Make(), not a run through Main().
    parsed.options.width = width_;
    parsed.options.height = height_;
    return parsed;
}

std::unique_ptr<GameDriver> HeadlessDriver::Make(std::string* error) const {
    CommandLine::Result parsed = Parse();
    // Written on success too, when it becomes empty, so a caller's string never keeps an older
    // message.
    if (error != nullptr)
        *error = parsed.error;
    if (!parsed.error.empty())
        return nullptr;
    // Content is registered only once the arguments have parsed, and before the driver is
    // constructed.
    GameDriver::RegisterContent();
    return std::make_unique<GameDriver>(parsed.options);
}

int HeadlessDriver::Main() const {
    return GameDriver::Main(Args());
}

void HeadlessDriver::StepToEnd(GameDriver& driver) {
    // Step() does the work in the condition; the loop ends when it returns false.
    while (driver.Step()) {
    }
}

// Runs `read` inside a short-lived engine with no added systems. The data path is set first, so it
// already holds when that engine is built, and the engine is destroyed on return; `read` should
// copy out what it needs.
void HeadlessDriver::WithSavedData(const std::filesystem::path& dataDir, const std::function<void()>& read) {
    engine::Application::SetPersistentDataPath(dataDir.string());
    TestEngine scratch;
    read();
}

} // namespace game::testing
