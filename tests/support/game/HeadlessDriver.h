#pragma once
// The game's driver run headless for a test, in a folder of the test's (its data/ holds the saves):
// the command line put together from options, an input script written into the folder, and the
// saved files read back afterwards in a scratch run over the data folder.
//
//   TempDataFolder folder("tap");
//   HeadlessDriver run(folder.root());
//   run.Frames(120).InputScript(R"({"events": [...]})");
//   std::unique_ptr<GameDriver> driver = run.Make();

#include "app/CommandLine.h"
#include "app/GameDriver.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game::testing {

class HeadlessDriver {
public:
    explicit HeadlessDriver(std::filesystem::path folder);

    HeadlessDriver& Frames(uint64_t frames);
    HeadlessDriver& Fps(float fps);
    HeadlessDriver& Seed(uint64_t seed);
    HeadlessDriver& AppId(std::string appId);
    HeadlessDriver& Scene(std::string scene);
    HeadlessDriver& Level(std::string level);
    HeadlessDriver& Screenshot(uint64_t frame, const std::filesystem::path& file);
    /// The off-screen size in pixels (a window's the game letterboxes into); the default otherwise.
    HeadlessDriver& Size(int width, int height);
    /// Writes the script (JSON text) into the folder as `file` and plays it.
    HeadlessDriver& InputScript(const std::string& json, const std::string& file = "input.json");
    /// Any other argument, after the ones above.
    HeadlessDriver& Arg(std::string arg);

    const std::filesystem::path& folder() const { return folder_; }
    /// The save files' folder (--data-dir).
    std::filesystem::path dataDir() const { return folder_ / "data"; }

    /// "--headless", the options given, "--data-dir" the data folder, the extra arguments.
    std::vector<std::string> Args() const;
    CommandLine::Result Parse() const;
    /// A driver on the parsed options, the game's content registered, not started; null (and the
    /// message in `error`) when the command line is refused.
    std::unique_ptr<GameDriver> Make(std::string* error = nullptr) const;
    /// GameDriver::Main on the arguments: the exit code.
    int Main() const;

    /// Steps a started driver until the game quits or the frame budget is spent.
    static void StepToEnd(GameDriver& driver);
    /// Runs `read` in a scratch engine whose persistent data path is `dataDir`, e.g. to read the
    /// saved progress back through the game's services.
    static void WithSavedData(const std::filesystem::path& dataDir, const std::function<void()>& read);

private:
    std::filesystem::path folder_;
    std::optional<uint64_t> frames_;
    std::optional<float> fps_;
    std::optional<uint64_t> seed_;
    std::string appId_;
    std::string scene_;
    std::string level_;
    std::string inputScript_;
    std::vector<std::string> screenshots_;
    std::vector<std::string> extra_;
    int width_ = 0;
    int height_ = 0;
};

} // namespace game::testing
