#include "app/GameDriver.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <thread>

#include "engine/assets/Addressables.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/input/SdlInputSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/EventSystem.h"
#include "frame/BuildConfig.h"
#include "frame/DebugUtils.h"
#include "frame/EncryptionHelper.h"
#include "frame/FrameTemplates.h"
#include "frame/TouchTemplates.h"
#include "frame/WidgetTemplates.h"
#include "rhythm/InternTemplates.h"
#include "frontend/FrontendScenes.h"

namespace game {

namespace {
constexpr const char* TAG = "GameDriver";

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

int GameDriver::Main(const std::vector<std::string>& args) {
    CommandLine::Result parsed = CommandLine::Parse(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "hallowgrit: %s\n\n%s", parsed.error.c_str(), CommandLine::Usage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("hallowgrit %s\n", engine::Application::version().c_str());
        return 0;
    }
    RegisterContent();
    if (!parsed.options.scene.empty() && !engine::SceneRegistry::Instance().Has(parsed.options.scene)) {
        std::string known;
        for (const std::string& name : engine::SceneRegistry::Instance().Names()) known += " " + name;
        std::fprintf(stderr, "hallowgrit: unknown scene '%s'; scenes:%s\n", parsed.options.scene.c_str(),
                     known.c_str());
        return 2;
    }
    try {
        GameDriver driver(parsed.options);
        return driver.Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hallowgrit: %s\n", e.what());
        return 1;
    }
}

void GameDriver::RegisterContent() {
    FrontendScenes::Register();
    FrameTemplates::Register();
    TouchTemplates::Register();
    WidgetTemplates::Register();
    InternTemplates::Register();
}

GameDriver::GameDriver(LaunchOptions options) : options_(std::move(options)) {}

GameDriver::~GameDriver() = default;

void GameDriver::ApplyApplicationFacts() const {
    engine::Application::SetIdentifier(options_.appId.empty() ? engine::Application::DEFAULT_IDENTIFIER
                                                              : options_.appId);
    if (!options_.dataDir.empty()) engine::Application::SetPersistentDataPath(options_.dataDir);
    engine::Application::ResetQuitRequest();
    DebugUtils::SetDebugEnabled(options_.debug);
    BuildConfig::Reload();
}

void GameDriver::AddSystems() {
    engine::Engine& e = *engine_;
    std::unique_ptr<engine::IInputSource> source;
    if (!options_.inputScript.empty()) {
        auto scripted = std::make_unique<engine::ScriptedInputSource>();
        scripted->Load(options_.inputScript);
        source = std::move(scripted);
    } else if (!options_.headless) {
        source = std::make_unique<engine::SdlInputSource>();
    }
    e.AddSystem(std::make_unique<engine::InputSystem>(std::move(source)));
    e.AddSystem(std::make_unique<engine::EventSystem>());
    e.AddSystem(std::make_unique<engine::Addressables>());
    e.AddSystem(std::make_unique<engine::PhysicsWorld>());
    e.AddSystem(std::make_unique<engine::TweenRunner>());
    engine::AudioEngineSettings audio;
    audio.headless = options_.headless;
    e.AddSystem(std::make_unique<engine::AudioEngine>(audio));
    engine::RendererSettings render;
    render.headless = options_.headless;
    render.title = "Hallowgrit";
    e.AddSystem(std::make_unique<engine::Renderer>(render));
}

void GameDriver::Start() {
    ApplyApplicationFacts();
    engine::EngineSettings settings;
    settings.seed = options_.seed;
    engine_ = std::make_unique<engine::Engine>(settings);
    if (!options_.headless) engine_->SetRealtimeClock([start = SteadySeconds()] { return SteadySeconds() - start; });
    AddSystems();
    // An enciphering edition without a usable key and vector stops here, naming the setting.
    if (BuildConfig::HasEncryptionEnabled()) EncryptionHelper::Instance().RequireKey();
    engine_->scenes().LoadSceneNow(options_.scene.empty() ? FrontendScenes::SPLASH_SCENE : options_.scene);
    lastFrameTime_ = SteadySeconds();
}

void GameDriver::TakeScreenshotsDue() {
    engine::Renderer* renderer = engine::Renderer::Instance();
    uint64_t frame = engine_->FrameCount() + 1; // the frame about to run
    while (nextScreenshot_ < options_.screenshots.size() && options_.screenshots[nextScreenshot_].frame <= frame) {
        if (options_.screenshots[nextScreenshot_].frame == frame && renderer != nullptr)
            renderer->RequestScreenshot(options_.screenshots[nextScreenshot_].file);
        ++nextScreenshot_;
    }
}

bool GameDriver::Step() {
    if (engine::Application::IsQuitRequested()) return false;
    if (options_.frames && engine_->FrameCount() >= *options_.frames) return false;
    TakeScreenshotsDue();
    float delta;
    if (options_.headless) {
        delta = 1.0f / options_.fps;
    } else {
        // Pace the window to the frame rate; the frame clock takes the real time that passed.
        double target = lastFrameTime_ + 1.0 / options_.fps;
        double now = SteadySeconds();
        if (now < target) {
            std::this_thread::sleep_for(std::chrono::duration<double>(target - now));
            now = SteadySeconds();
        }
        delta = static_cast<float>(now - lastFrameTime_);
        lastFrameTime_ = now;
    }
    engine_->Tick(delta);
    return !engine::Application::IsQuitRequested();
}

int GameDriver::Run() {
    Start();
    while (Step()) {
    }
    engine::Log::Info(TAG, "stopped after " + std::to_string(engine_->FrameCount()) + " frames");
    // Ordered teardown: scenes, then systems, before SDL goes away.
    engine_.reset();
    return 0;
}

} // namespace game
