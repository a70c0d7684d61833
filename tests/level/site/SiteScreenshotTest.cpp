// Draws a level's site with three floors of four, the floor gauge half full and both workers, the
// way the level shows it, and writes the picture. The copy in docs/ is made by running this test
// with HG_SITE_SCREENSHOT set to the file to write.

#include "SiteTestSupport.h"
#include "engine/assets/Resources.h"
#include "engine/render/Renderer.h"
#include "frame/records/LevelDescription.h"
#include "level/gauges/FillableGauge.h"
#include "level/scaffolding/ScaffoldingGaugeManager.h"
#include "level/scaffolding/ScaffoldingManager.h"
#include "level/tower/TowerManager.h"
#include "level/workers/Worker.h"
#include "level/workers/WorkerManager.h"
#include "tests/support/TempDataFolder.h"

#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace game::testing {
namespace {

constexpr engine::Color SKY{0xBD / 255.0f, 0xE0 / 255.0f, 0xFE / 255.0f, 1.0f};

struct Rgb {
    int r, g, b;
};

Rgb PixelAt(SDL_Surface* surface, int x, int y) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    const Rgb pixel{p[0], p[1], p[2]};
    SDL_FreeSurface(rgba);
    return pixel;
}

bool Near(Rgb pixel, int rgb, int tolerance) {
    return std::abs(pixel.r - ((rgb >> 16) & 0xFF)) <= tolerance &&
           std::abs(pixel.g - ((rgb >> 8) & 0xFF)) <= tolerance &&
           std::abs(pixel.b - (rgb & 0xFF)) <= tolerance;
}

/// World y to the reference screen's pixel row (camera size 9.5 centred on 0).
int Row(float worldY) {
    return static_cast<int>((9.5f - worldY) / 19.0f * 1920.0f);
}

PlayableConfig LoadShippedLevel(const std::string& name) {
    PlayableConfig config;
    const auto description = engine::Resources::LoadText("Levels/Default/Descriptions/" + name);
    const auto gameplay = engine::Resources::LoadText("Levels/Default/Easy/Gameplays/" + name);
    if (!description || !gameplay)
        return config;
    auto level = std::make_shared<LevelDescription>();
    level->FromJson(nlohmann::json::parse(*description));
    config.PlayableDescription = level;
    config.GamePlayConfig = std::make_shared<GamePlayConfig>();
    config.GamePlayConfig->FromJson(nlohmann::json::parse(*gameplay));
    return config;
}

class SiteScreenshotTest : public ::testing::Test, public SiteFixture {
protected:
    SiteScreenshotTest() : SiteFixture(MakeRenderer()) {}

    static std::unique_ptr<engine::EngineSystem> MakeRenderer() {
        engine::RendererSettings settings;
        settings.headless = true;
        settings.width = 1080;
        settings.height = 1920;
        return std::make_unique<engine::Renderer>(settings);
    }
};

TEST_F(SiteScreenshotTest, ASiteWithThreeFloorsAndAHalfFullGauge) {
    PlayableConfig config = LoadShippedLevel("Level_03");
    ASSERT_TRUE(config.PlayableDescription && config.GamePlayConfig) << "Level_03 is shipped";
    // The picture is of the site alone: its thief would fly in at second 12.
    config.GamePlayConfig->EnemiesBlock = nullptr;
    ASSERT_EQ(config.PlayableDescription->TowerDescription.Floors.size(), 4u);
    const int perFloor = config.GamePlayConfig->ConstructionConfiguration.RequiredPointsToBuildAFloor;
    ASSERT_GT(perFloor, 0);
    camera->SetBackgroundColor(SKY);

    ConstructionSiteManager* site = MakeStartedSite(config);
    ASSERT_NE(site, nullptr);
    // Each floor in two exact halves, so no step overflows into the next floor.
    for (int floor = 0; floor < 3; ++floor) {
        site->AddWorkersConstructionPoints(perFloor / 2);
        TickSeconds(engine, 2.0f);
        site->AddWorkersConstructionPoints(perFloor - perFloor / 2);
        TickSeconds(engine, 2.0f);
    }
    site->AddWorkersConstructionPoints(perFloor / 2);
    TickSeconds(engine, 4.0f);
    ASSERT_EQ(site->GetTowerManager()->GetCurrentFloor(), 3);
    FillableGauge* gauge =
        site->GetScaffoldingManager()->ScaffoldingGaugeManager->GetFloorConstructionPointsGauge();
    ASSERT_EQ(gauge->GetGaugePoints(), perFloor / 2);

    const TempDataFolder dir("site", TempDataFolder::Kind::Plain);
    const std::string shot = dir.File("construction-site.png");
    auto* renderer = engine.GetSystem<engine::Renderer>();
    renderer->RequestScreenshot(shot);
    if (const char* docs = std::getenv("HG_SITE_SCREENSHOT"))
        renderer->RequestScreenshot(docs);
    engine.Tick(FRAME);

    SDL_Surface* image = IMG_Load(shot.c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 1080);
    EXPECT_EQ(image->h, 1920);
    EXPECT_TRUE(Near(PixelAt(image, 20, 400), 0xBDE0FE, 3)) << "the sky behind the site";
    // The fence's planks along its row, in front of the tower's foot.
    const int fenceRow = Row(GROUND_Y);
    int wood = 0;
    for (int x = 140; x < 940; x += 4)
        wood += Near(PixelAt(image, x, fenceRow), 0xE9C46A, 24) ? 1 : 0;
    EXPECT_GT(wood, 40) << "fence planks in row " << fenceRow;
    // Above the third floor the scaffolding stands, not sky.
    const float scaffoldingY = site->GetScaffoldingPosition().y;
    int notSky = 0;
    for (int x = 240; x < 840; x += 4)
        notSky += Near(PixelAt(image, x, Row(scaffoldingY)), 0xBDE0FE, 3) ? 0 : 1;
    EXPECT_GT(notSky, 30) << "the scaffolding's row " << Row(scaffoldingY);
    SDL_FreeSurface(image);
}

} // namespace
} // namespace game::testing
