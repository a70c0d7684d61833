/*
 * Drives the whole game without a window and checks what a user would notice: the picture in a
 * screenshot, the scenes a first start passes through, the version text and the exit codes. Tests
 * that need to look inside a run build a driver on a temporary data folder, while those about the
 * command line call GameDriver::Main and judge its answer.
 */
#include "app/GameDriver.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "frame/scenes/TransitionAnimation.h"
#include "rhythm/version/VersionUpdateManager.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/game/HeadlessDriver.h"

#include <SDL_image.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace game {
namespace {

struct Pixel {
    int r, g, b;
};

Pixel PixelAt(SDL_Surface* s, int x, int y) {
    // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, so they can be
    // read one by one whatever format the PNG was loaded in.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    // Rows are pitch bytes apart, which may be more than width times 4.
    auto* p = static_cast<uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 4;
    Pixel px{p[0], p[1], p[2]};
    SDL_FreeSurface(rgb);
    return px;
}

TEST(GameDriverTest, HeadlessScreenshotShowsTheClosedDoor) {
    testing::TempDataFolder dir("shot");
    std::string shot = dir.File("door.png");
    testing::HeadlessDriver run(dir.root());
    // Home arrives behind its closed door; the splash and the disclaimer have none.
    run.Frames(3).Scene("HomeScene").Screenshot(2, shot);
    std::unique_ptr<GameDriver> driver = run.Make();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->Run(), 0);
    ASSERT_TRUE(std::filesystem::exists(shot));
    SDL_Surface* image = IMG_Load(shot.c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 1080);
    EXPECT_EQ(image->h, 1920);
    // A quarter across, half way down: the left panel's steel, not the sky behind the door.
    Pixel p = PixelAt(image, 270, 960);
    SDL_FreeSurface(image);
    EXPECT_NE((p.r << 16) | (p.g << 8) | p.b, 0x8ECAE6);
    // The sky's green, 0xCA, lies 49 above the steel's 0x99, so a tolerance of 40 still tells them
    // apart.
    EXPECT_LT(std::abs(p.r - 0x8D), 40);
    EXPECT_LT(std::abs(p.g - 0x99), 40);
    EXPECT_LT(std::abs(p.b - 0xAE), 40);
}

TEST(GameDriverTest, WithoutOptionsAFirstStartLeadsThroughTheDisclaimerToTheCalibration) {
    testing::TempDataFolder dir("start");
    testing::HeadlessDriver run(dir.root());
    // The splash waits for the analytics check of a worker thread, however many frames it takes.
    run.Frames(60 * 120);
    std::unique_ptr<GameDriver> driver = run.Make();
    ASSERT_NE(driver, nullptr);
    driver->Start();
    EXPECT_EQ(driver->engine().scenes().GetActiveScene().name(), "SplashScene");
    // Stepping by hand lets the test see the scene between frames. Step returning false ends the
    // loop, so a start that gets stuck fails below instead of hanging.
    while (driver->engine().scenes().GetActiveScene().name() != "CalibrationScene" && driver->Step()) {
    }
    EXPECT_EQ(driver->engine().scenes().GetActiveScene().name(), "CalibrationScene");
    // Splash, disclaimer and calibration, each loaded once.
    EXPECT_EQ(driver->engine().scenes().LoadCount(), 3);
}

TEST(GameDriverTest, TheVersionShownIsTheGamesOwnRecord) {
    std::string recorded;
    {
        // The scratch engine lives only in this block and is gone before Main runs below.
        engine::Engine scratch;
        recorded = VersionUpdateManager::Instance().GetVersionName();
    }
    // An empty record would let the comparisons below pass without proving anything.
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(engine::Application::version(), recorded);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(GameDriver::Main({"--version"}), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "hallowgrit " + recorded + "\n");
}

TEST(GameDriverTest, BadCommandLineExitsWithTwo) {
    EXPECT_EQ(GameDriver::Main({"--frames", "x"}), 2);
    EXPECT_EQ(GameDriver::Main({"--scene", "NoSuchScene", "--headless"}), 2);
    EXPECT_EQ(GameDriver::Main({"--version"}), 0);
}

} // namespace
} // namespace game
