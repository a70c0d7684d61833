#include "app/GameDriver.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "frame/scenes/TransitionAnimation.h"

#include <SDL_image.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace game {
namespace {

std::filesystem::path TempDir(const std::string& name) {
    auto dir =
        std::filesystem::temp_directory_path() / ("hallowgrit-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

struct Pixel {
    int r, g, b;
};

Pixel PixelAt(SDL_Surface* s, int x, int y) {
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    auto* p = static_cast<uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 4;
    Pixel px{p[0], p[1], p[2]};
    SDL_FreeSurface(rgb);
    return px;
}

TEST(GameDriverTest, HeadlessScreenshotShowsTheClosedDoor) {
    auto dir = TempDir("shot");
    std::string shot = (dir / "door.png").string();
    std::string script = (dir / "none.json").string();
    LaunchOptions options;
    options.headless = true;
    options.frames = 3;
    options.dataDir = (dir / "data").string();
    // Home arrives behind its closed door; the splash and the disclaimer have none.
    options.scene = "HomeScene";
    options.screenshots.push_back({2, shot});
    GameDriver::RegisterContent();
    GameDriver driver(options);
    EXPECT_EQ(driver.Run(), 0);
    ASSERT_TRUE(std::filesystem::exists(shot));
    SDL_Surface* image = IMG_Load(shot.c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 1080);
    EXPECT_EQ(image->h, 1920);
    // A quarter across, half way down: the left panel's steel, not the sky behind the door.
    Pixel p = PixelAt(image, 270, 960);
    SDL_FreeSurface(image);
    EXPECT_NE((p.r << 16) | (p.g << 8) | p.b, 0x8ECAE6);
    EXPECT_LT(std::abs(p.r - 0x8D), 40);
    EXPECT_LT(std::abs(p.g - 0x99), 40);
    EXPECT_LT(std::abs(p.b - 0xAE), 40);
    std::filesystem::remove_all(dir);
}

TEST(GameDriverTest, WithoutOptionsTheSplashLeadsThroughTheDisclaimerToHome) {
    auto dir = TempDir("start");
    LaunchOptions options;
    options.headless = true;
    // The splash waits for the analytics check of a worker thread, however many frames it takes.
    options.frames = 60 * 120;
    options.dataDir = (dir / "data").string();
    GameDriver::RegisterContent();
    GameDriver driver(options);
    driver.Start();
    EXPECT_EQ(driver.engine().scenes().GetActiveScene().name(), "SplashScene");
    while (driver.engine().scenes().GetActiveScene().name() != "HomeScene" && driver.Step()) {
    }
    EXPECT_EQ(driver.engine().scenes().GetActiveScene().name(), "HomeScene");
    EXPECT_EQ(driver.engine().scenes().LoadCount(), 3);
    std::filesystem::remove_all(dir);
}

TEST(GameDriverTest, BadCommandLineExitsWithTwo) {
    EXPECT_EQ(GameDriver::Main({"--frames", "x"}), 2);
    EXPECT_EQ(GameDriver::Main({"--scene", "NoSuchScene", "--headless"}), 2);
    EXPECT_EQ(GameDriver::Main({"--version"}), 0);
}

} // namespace
} // namespace game
