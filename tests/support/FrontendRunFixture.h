#pragma once
// Runs the game's driver headless in a temporary data folder, in an edition, from a scene, with a
// scripted input source the test can add to; log lines are captured and the process exit is
// observed instead of taken. Helpers find the running scene's controller and tap its buttons.

#include "app/GameDriver.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "frame/core/BuildConfig.h"
#include "frame/core/DebugUtils.h"
#include "frame/widgets/AnimatedButton.h"
#include "tests/support/SceneObjects.h"
#include "tests/support/TestPaths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace game::frontendtest {

inline constexpr const char* RESEARCH_ID = "com.hallowgrit.veltrane";

class FrontendTest : public ::testing::Test {
public:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "hg-frontend-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        dataDir = root / "data";
        previousSink =
            engine::Log::SetSink([this](engine::LogLevel, std::string_view tag, std::string_view message) {
                logs.push_back(std::string(tag) + ": " + std::string(message));
            });
        engine::Application::SetExitHandler([this](int code) { exitCodes.push_back(code); });
    }

    void TearDown() override {
        driver.reset();
        engine::Log::SetSink(previousSink);
        engine::Application::SetExitHandler(nullptr);
        engine::Application::SetIdentifier(engine::Application::DEFAULT_IDENTIFIER);
        BuildConfig::Reload();
        DebugUtils::SetDebugEnabled(false);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    /// Builds the engine and loads the scene (none: the build's first), with `extra` arguments on
    /// the command line; nothing has run yet.
    void Start(const std::string& appId = engine::Application::DEFAULT_IDENTIFIER,
               const std::string& scene = {}, bool debug = true, const std::vector<std::string>& extra = {}) {
        driver.reset();
        const std::filesystem::path script = root / "input.json";
        std::ofstream(script) << R"({"events": []})";
        std::vector<std::string> args{"--headless", "--data-dir",     dataDir.string(), "--app-id",
                                      appId,        "--input-script", script.string()};
        if (!scene.empty())
            args.insert(args.end(), {"--scene", scene});
        if (debug)
            args.push_back("--debug");
        args.insert(args.end(), extra.begin(), extra.end());
        CommandLine::Result parsed = CommandLine::Parse(args);
        ASSERT_TRUE(parsed.error.empty()) << parsed.error;
        parsed.options.width = windowWidth;
        parsed.options.height = windowHeight;
        GameDriver::RegisterContent();
        driver = std::make_unique<GameDriver>(parsed.options);
        driver->Start();
    }

    /// Steps until the condition holds or `limit` frames ran; whether it holds.
    bool RunUntil(const std::function<bool()>& condition, int limit = 60 * 60) {
        for (int i = 0; i < limit; ++i) {
            if (condition())
                return true;
            if (!driver->Step())
                return condition();
        }
        return condition();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            driver->Step();
    }

    static std::string ActiveScene() { return engine::Engine::Current().scenes().GetActiveScene().name(); }

    template <class T> static T* Find() { return testing::SceneObjects::Find<T>(); }

    static engine::GameObject* FindIn(engine::GameObject& object, const std::string& name) {
        return testing::SceneObjects::FindIn(object, name);
    }

    /// The first object of the active scene with that name, active or not.
    static engine::GameObject* FindObject(const std::string& name) {
        return testing::SceneObjects::FindObject(name);
    }

    /// A tap on the next frame at the centre of the named interface object as the screen shows it.
    bool TapOn(const std::string& name) {
        engine::GameObject* object = FindObject(name);
        auto* rect = object != nullptr ? object->GetComponent<engine::RectTransform>() : nullptr;
        auto* input = engine::Engine::Current().GetSystem<engine::InputSystem>();
        auto* script =
            input != nullptr ? dynamic_cast<engine::ScriptedInputSource*>(input->source()) : nullptr;
        if (rect == nullptr || script == nullptr)
            return false;
        const engine::Vec2 centre = rect->GetScreenRect().center();
        script->Tap(engine::ScriptedInputSource::When::AtFrame(engine::Engine::Current().FrameCount() + 1),
                    engine::ScriptedInputSource::Point::Pixels(centre.x, centre.y));
        return true;
    }

    /// A press of the key on the next frame.
    static void PressKey(engine::KeyCode key) {
        auto* input = engine::Engine::Current().GetSystem<engine::InputSystem>();
        auto* script =
            input != nullptr ? dynamic_cast<engine::ScriptedInputSource*>(input->source()) : nullptr;
        ASSERT_NE(script, nullptr);
        script->Key(engine::ScriptedInputSource::When::AtFrame(engine::Engine::Current().FrameCount() + 1),
                    key);
    }

    /// The arm button of that name has swung out and stands still.
    static bool ArmOut(const std::string& name) {
        engine::GameObject* object = FindObject(name);
        auto* arm = object != nullptr ? object->GetComponent<AnimatedButton>() : nullptr;
        return arm != nullptr && arm->IsShown() && arm->animationSequence() != nullptr &&
               !arm->animationSequence()->IsPlaying();
    }

    /// Writes what the screen shows at the next frame to `file`, and copies it to docs/ as `docsName`
    /// when HG_WRITE_DOCS is set; the file written.
    std::string Shoot(const std::filesystem::path& file, const std::string& docsName) {
        engine::Renderer::Instance()->RequestScreenshot(file.string());
        driver->Step();
        if (const char* docs = std::getenv("HG_WRITE_DOCS"); docs != nullptr && *docs != '\0')
            std::filesystem::copy_file(file, game::testing::SourceDir() / "docs" / docsName,
                                       std::filesystem::copy_options::overwrite_existing);
        return file.string();
    }

    bool Logged(const std::string& part) const {
        for (const std::string& line : logs)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    std::filesystem::path root;
    std::filesystem::path dataDir;
    /// The off-screen size the next Start draws into, in pixels; 0 keeps the default.
    int windowWidth = 0;
    int windowHeight = 0;
    std::unique_ptr<GameDriver> driver;
    std::vector<std::string> logs;
    std::vector<int> exitCodes;

private:
    engine::Log::Sink previousSink;
};

} // namespace game::frontendtest
