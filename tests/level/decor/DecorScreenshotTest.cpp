// The first level's decor drawn headless: the picture the team looks at (kept in docs/ when
// HG_WRITE_DOCS is set), checked here for its sky, its city, its ground and its front items.

#include "engine/assets/Resources.h"
#include "frame/records/LevelDescription.h"
#include "level/decor/DecorTemplates.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/level/decor/DecorTestSupport.h"
#include "tests/support/TestPaths.h"

#include <cstdlib>
#include <filesystem>

namespace game::decor_testing {
namespace {

class DecorScreenshotTest : public DecorTest {
protected:
    void SetUp() override {
        DecorTest::SetUp();
        DecorTemplates::Register();
        Start(std::nullopt, true);
    }

    /// Screen pixel row of a world height with the camera at y 0 (about 101 pixels per unit).
    static int Row(float worldY) { return static_cast<int>(960.0f + worldY * 1920.0f / 19.0f); }
    static int Column(float worldX) { return static_cast<int>(540.0f + worldX * 1920.0f / 19.0f); }

    engine::test::TempDir dir;
};

TEST_F(DecorScreenshotTest, Level01) {
    LevelDescription description;
    description.FromJson(
        nlohmann::json::parse(*engine::Resources::LoadText("Levels/Default/Descriptions/Level_01")));
    DecorBuilder::Instance().BuildDecor(description, backgroundObject, true);
    const size_t expected = description.levelDecorItems.size() + description.levelDecorPrefabItems.size();
    ASSERT_TRUE(TickUntil([&] { return backgroundObject->transform().childCount() == expected; }));
    TickSeconds(1.0f); // the birds and boats have set off

    const std::string file = dir.File("decor-level-01.png");
    renderer->RequestScreenshot(file);
    Tick();
    if (const char* docs = std::getenv("HG_WRITE_DOCS"); docs != nullptr && *docs != '\0') {
        std::filesystem::path target = game::testing::SourceDir() / "docs" / "decor-level-01.png";
        std::filesystem::copy_file(file, target, std::filesystem::copy_options::overwrite_existing);
    }

    engine::test::Picture shot(file);
    ASSERT_TRUE(shot.ok());
    ASSERT_EQ(shot.width(), 1080);
    ASSERT_EQ(shot.height(), 1920);
    EXPECT_EQ(LinesAtLeast(engine::LogLevel::Warning), 0) << AllLines();
    // The sky's deep blue at the top, its pale horizon low behind the city.
    EXPECT_TRUE(shot.At(60, Row(9.0f)).Near(0x83, 0xC0, 0xDD, 10));
    EXPECT_GT(shot.CountNear(0, Row(-2.5f), 1080, Row(1.5f), 0xFF, 0xF3, 0xE0, 16), 1000) << "pale horizon";
    // The headland and the harbour's sheds and houses.
    EXPECT_GT(shot.CountNear(0, Row(-4.0f), 1080, Row(-1.0f), 0x9C, 0xC4, 0xDA, 10), 5000) << "headland";
    EXPECT_GT(shot.CountNear(0, Row(-6.0f), 1080, Row(-2.0f), 0xE9, 0xC4, 0x6A, 12), 5000) << "quay houses";
    // The harbour water behind the quay, the stone ground under the tower.
    EXPECT_GT(shot.CountNear(0, Row(-6.4f), 1080, Row(-5.5f), 0x5F, 0xA8, 0xC7, 12), 20000) << "water";
    EXPECT_GT(shot.CountNear(Column(-3.0f), Row(-9.4f), Column(3.0f), Row(-6.8f), 0x8D, 0x99, 0xAE, 14),
              30000)
        << "stone ground";
    EXPECT_TRUE(shot.At(Column(0.0f), Row(-6.6f)).Near(0xED, 0xF2, 0xF4, 14)) << "the quay's edge";
    // A bollard at each side, in front.
    EXPECT_GT(shot.CountNear(0, Row(-7.5f), Column(-4.0f), Row(-6.0f), 0x1D, 0x35, 0x57, 16), 1500);
    EXPECT_GT(shot.CountNear(Column(4.0f), Row(-7.5f), 1080, Row(-6.0f), 0x1D, 0x35, 0x57, 16), 1500);
    // White clouds and gulls in the sky.
    EXPECT_GT(shot.CountNear(0, Row(2.0f), 1080, Row(9.5f), 0xFF, 0xFF, 0xFF, 6), 8000) << "clouds";
}

} // namespace
} // namespace game::decor_testing
