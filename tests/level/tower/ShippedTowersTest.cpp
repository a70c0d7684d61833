// Every floor the shipped level descriptions name has its sprite, spells its offset keys as the
// loader reads them, reads the same size with or without a renderer, and is tall enough to carry
// a shield piece; the tower's own effect sprites exist.

#include "TowerTestSupport.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "frame/records/LevelDescription.h"

#include <nlohmann/json.hpp>

namespace game::testing {
namespace {

struct ShippedFloor {
    std::string level;
    nlohmann::json json;
    FloorDescription description;
};

std::vector<ShippedFloor> ShippedFloors() {
    std::vector<ShippedFloor> floors;
    const std::filesystem::path content = engine::Resources::Roots().front();
    for (const auto& entry : std::filesystem::directory_iterator(content / "Levels/Default/Descriptions")) {
        if (entry.path().extension() != ".json")
            continue;
        auto text = engine::Resources::ReadFile(entry.path());
        if (!text)
            continue;
        const nlohmann::json json = nlohmann::json::parse(*text);
        LevelDescription description;
        description.FromJson(json);
        const auto& jsonFloors = json.at("tower").at("floors");
        for (size_t i = 0; i < description.TowerDescription.Floors.size(); ++i)
            floors.push_back(
                {entry.path().stem().string(), jsonFloors.at(i), description.TowerDescription.Floors[i]});
    }
    return floors;
}

TEST_F(TowerTest, EveryShippedFloorHasItsSpriteAndAUsableSize) {
    engine::Resources::SetRoots(savedRoots);
    const std::vector<ShippedFloor> floors = ShippedFloors();
    ASSERT_FALSE(floors.empty());
    // Read from the files first, as a run without a renderer does.
    std::vector<std::optional<engine::Vec2>> read;
    for (const ShippedFloor& floor : floors)
        read.push_back(Floor::SpritePixelSize(floor.description.Filename));
    auto* renderer =
        engine.AddSystem(std::make_unique<engine::Renderer>(engine::RendererSettings{true, 54, 96, ""}));
    for (size_t i = 0; i < floors.size(); ++i) {
        const ShippedFloor& floor = floors[i];
        SCOPED_TRACE(floor.level + " " + floor.description.Filename);
        const auto& offset = floor.json.at("offset");
        EXPECT_TRUE(offset.contains("Vertical"));
        EXPECT_TRUE(offset.contains("horizontal"));
        EXPECT_FALSE(offset.contains("vertical"));

        auto drawn = renderer->textures().NaturalSize(floor.description.Filename);
        ASSERT_TRUE(drawn.has_value());
        // The size read without a renderer is the one drawn.
        ASSERT_TRUE(read[i].has_value());
        EXPECT_EQ(*read[i], *drawn);
        const float width = drawn->x / Floor::PIXELS_PER_UNIT;
        const float height =
            (drawn->y - static_cast<float>(floor.description.Offset.Vertical)) / Floor::PIXELS_PER_UNIT;
        EXPECT_GE(width, 5.0f);
        EXPECT_LE(width, 7.0f);
        EXPECT_GE(height, TowerManager::SHIELD_PIECE_HEIGHT);
        EXPECT_LE(height, 3.5f);
    }
    for (const char* sprite :
         {TowerTemplates::SHIELD_SPRITE, TowerTemplates::FLASH_SPRITE, TowerTemplates::CONFETTIS_SPRITE})
        EXPECT_TRUE(renderer->textures().NaturalSize(sprite).has_value()) << sprite;
}

} // namespace
} // namespace game::testing
