// A script plays the player, not the window system: a scripted window run follows a resize made by
// another X client (as a window manager makes it) into a letterboxed frame, and SIGTERM ends it
// cleanly with its saves on disk, as without a script.

#include "app/CommandLine.h"
#include "app/GameDriver.h"
#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "frame/records/PlayableConfigLoader.h"
#include "frame/saves/PersistenceManager.h"
#include "level/progression/LevelsProgressionManager.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/TestPaths.h"
#include "tests/support/VirtualDisplay.h"
#include "tests/support/game/HeadlessDriver.h"

#include <SDL.h>
#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

// Last: it brings in Xlib, whose macros (None, Status, Bool) would rename what follows.
#include <SDL_syswm.h>

namespace game {
namespace {

// Resizes a window from a connection of its own, so that the game learns of it only by reading the
// window system's events. Xlib is taken at run time: the tests do not link it.
bool ResizeFromOutside(unsigned long window, unsigned int width, unsigned int height) {
    void* xlib = dlopen("libX11.so.6", RTLD_NOW);
    if (xlib == nullptr)
        return false;
    using OpenDisplay = void* (*)(const char*);
    using ResizeWindow = int (*)(void*, unsigned long, unsigned int, unsigned int);
    using CloseDisplay = int (*)(void*);
    auto open = reinterpret_cast<OpenDisplay>(dlsym(xlib, "XOpenDisplay"));
    auto resize = reinterpret_cast<ResizeWindow>(dlsym(xlib, "XResizeWindow"));
    auto close = reinterpret_cast<CloseDisplay>(dlsym(xlib, "XCloseDisplay"));
    void* display = open != nullptr ? open(nullptr) : nullptr;
    if (display == nullptr || resize == nullptr || close == nullptr)
        return false;
    resize(display, window, width, height);
    close(display); // flushes the request
    return true;
}

SDL_Window* GameWindow() {
    for (Uint32 id = 1; id < 16; ++id)
        if (SDL_Window* window = SDL_GetWindowFromID(id))
            return window;
    return nullptr;
}

TEST(WindowScriptTest, AScriptedWindowRunFollowsAResizeAndQuitsOnSigterm) {
    testing::VirtualDisplay display(1280, 1024);
    if (!display.available())
        GTEST_SKIP() << display.reason();
    testing::TempDataFolder folder("window-script");
    // A script that plays nothing before the end: the window's own events are what the run sees.
    folder.Write("script.json", R"({"events": [{"frame": 100000, "type": "tap", "u": 0.5, "v": 0.5}]})");
    GameDriver::RegisterContent();
    CommandLine::Result parsed =
        CommandLine::Parse({"--scene", "MapScene", "--input-script", folder.File("script.json"), "--data-dir",
                            folder.File("data")});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    auto driver = std::make_unique<GameDriver>(parsed.options);
    driver->Start();
    auto stepWhile = [&](const std::function<bool()>& waiting, int frames) {
        for (int i = 0; i < frames && waiting(); ++i)
            if (!driver->Step())
                return;
    };
    // The map saves the level it shows as soon as it starts.
    stepWhile([] { return true; }, 30);
    const std::filesystem::path progress = folder.data() / "gameStatus.json";
    ASSERT_TRUE(std::filesystem::exists(progress));
    ASSERT_EQ(engine::Screen::width(), engine::Renderer::DEFAULT_WINDOW_WIDTH);

    SDL_Window* window = GameWindow();
    ASSERT_NE(window, nullptr);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info));
    ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
    ASSERT_TRUE(ResizeFromOutside(info.info.x11.window, 960, 960));
    stepWhile([] { return engine::Screen::width() != 960 || engine::Screen::height() != 960; }, 180);
    ASSERT_EQ(engine::Screen::width(), 960) << "the resize never reached the game";
    ASSERT_EQ(engine::Screen::height(), 960);

    // The portrait frame stands in the middle of the square window, with bars on both sides.
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const engine::Rect frame = camera->pixelRect();
    EXPECT_NEAR(frame.height, 960.0f, 1.0f);
    EXPECT_NEAR(frame.width, 540.0f, 1.0f);
    EXPECT_NEAR(frame.x, 210.0f, 1.0f);
    const std::string shot = folder.File("resized.png");
    engine::Renderer::Instance()->RequestScreenshot(shot);
    ASSERT_TRUE(driver->Step());
    engine::test::Picture picture(shot);
    ASSERT_TRUE(picture.ok());
    EXPECT_EQ(picture.width(), 960);
    EXPECT_EQ(picture.height(), 960);
    EXPECT_TRUE(picture.At(100, 480).Near(0, 0, 0, 2)) << "the left bar";
    EXPECT_TRUE(picture.At(860, 480).Near(0, 0, 0, 2)) << "the right bar";
    EXPECT_LT(picture.CountNear(220, 100, 740, 860, 0, 0, 0, 2), 520 * 760 / 2) << "the map in the frame";
    if (const char* docs = std::getenv("HG_WRITE_DOCS"); docs != nullptr && *docs != '\0')
        std::filesystem::copy_file(shot, testing::SourceDir() / "docs" / "window-resized.png",
                                   std::filesystem::copy_options::overwrite_existing);

    // SDL turns SIGTERM into a quit, when its handler stands (else the signal would end the test).
    struct sigaction current {};
    ASSERT_EQ(sigaction(SIGTERM, nullptr, &current), 0);
    ASSERT_NE(current.sa_handler, SIG_DFL) << "SDL's signal handler is not installed";
    ASSERT_EQ(kill(getpid(), SIGTERM), 0);
    bool ended = false;
    for (int i = 0; i < 120 && !ended; ++i)
        ended = !driver->Step();
    EXPECT_TRUE(ended) << "SIGTERM did not end the run";
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    EXPECT_TRUE(driver->failure().empty()) << driver->failure();
    driver.reset();
    engine::Application::ResetQuitRequest();

    // The saves are whole: the progress reads back with the level the map showed.
    testing::HeadlessDriver::WithSavedData(folder.data(), [] {
        LevelsProgressionManager& progression = LevelsProgressionManager::Instance();
        progression.Init(PlayableConfigLoader::Instance(), PersistenceManager::Instance());
        EXPECT_NE(progression.GetGameStatus(), nullptr);
    });
}

} // namespace
} // namespace game
