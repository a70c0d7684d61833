// Every shipped level description builds its decor from content that exists, with the sky over
// the whole view, the ground where the tower stands and the tower's column clear of front items.

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/assets/AddressableLocationLoader.h"
#include "frame/records/LevelDescription.h"
#include "frame/widgets/AnimatedItem.h"
#include "level/decor/DecorTemplates.h"
#include "tests/level/decor/DecorTestSupport.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

namespace game::decor_testing {
namespace {

/// The view of the level camera at its start (size 9.5 at y 0, 9:16), with room for the breathing
/// and the ride down to y -1 that the sky does not follow below its built height.
constexpr float VIEW_HALF_WIDTH = 9.5f * 9.0f / 16.0f;
// The lowest height the sky must reach: the camera's lowest y of -1, less the half height 9.5,
// less 0.2 for the breathing, which gives -10.7. The top has no ride to allow for, so it is 9.5 +
// 0.2 = 9.7.
constexpr float VIEW_BOTTOM = -1.0f - 9.5f - 0.2f;
constexpr float VIEW_TOP = 9.5f + 0.2f;
// Sprites sorted above this order count as front items and must keep out of the tower's column;
// one at exactly 2000 does not.
constexpr int FRONT_ORDER = 2000;

// The names of the levels to test. The set drops a name found in both the folder and the summary,
// and sorts the rest, as a directory listing has no fixed order. Test registration calls this
// before any SetUp has run, so it must not need the engine fixture.
std::vector<std::string> ShippedLevels() {
    std::set<std::string> names;
    const std::filesystem::path content = engine::Resources::Roots().front();
    for (const auto& entry : std::filesystem::directory_iterator(content / "Levels/Default/Descriptions"))
        if (entry.path().extension() == ".json")
            names.insert(entry.path().stem().string());
    // The research set reads its descriptions from its own folder, else from the default one.
    auto summary = nlohmann::json::parse(*engine::Resources::LoadText("Levels/Veltrane/GameContentSummary"));
    for (const auto& level : summary["levels"])
        names.insert(level["configurationFile"].get<std::string>());
    return {names.begin(), names.end()};
}

std::optional<LevelDescription> LoadDescription(const std::string& name) {
    // The first folder that has the file wins, so a level present in both is built from the first
    // one's description. A name found in neither gives nullopt, which the test reports with the
    // level's name.
    for (const char* folder : {"Levels/Veltrane/Descriptions/", "Levels/Default/Descriptions/"}) {
        if (auto text = engine::Resources::LoadText(folder + name)) {
            LevelDescription description;
            description.FromJson(nlohmann::json::parse(*text));
            return description;
        }
    }
    return std::nullopt;
}

class ShippedDecorContentTest : public DecorTest {
protected:
    void SetUp() override {
        DecorTest::SetUp();
        DecorTemplates::Register();
        Start(std::nullopt, true); // the shipped catalogue; a renderer for the sprites' sizes
    }
};

// A fixture of its own, because googletest does not let TEST_F and TEST_P share one test suite.
class ShippedDecorTest : public ShippedDecorContentTest, public ::testing::WithParamInterface<std::string> {};

// The per-level tests run only for the names that were found, so a listing that lost levels would
// go unnoticed there. Two known names guard against that.
TEST_F(ShippedDecorContentTest, TheSetOfLevelsIsFound) {
    std::vector<std::string> levels = ShippedLevels();
    EXPECT_NE(std::find(levels.begin(), levels.end(), "Level_01"), levels.end());
    EXPECT_NE(std::find(levels.begin(), levels.end(), "Debug_level"), levels.end());
}

// Follows each key the whole way: key to catalogue location, then the location's internalId to a
// registered template. A break at either step fails here under the key's name.
TEST_F(ShippedDecorContentTest, EveryDecorTemplateKeyIsLabelledAndRegistered) {
    const engine::AddressablesCatalog& catalog = engine::Addressables::Instance().catalog();
    for (std::string_view key : DecorTemplates::ALL) {
        SCOPED_TRACE(std::string(key));
        const engine::ResourceLocation* location = catalog.Find(std::string(key));
        ASSERT_NE(location, nullptr);
        EXPECT_EQ(location->kind, engine::AddressableKind::Template);
        EXPECT_TRUE(location->HasLabel(AddressableLocationLoader::LOCATION_KEY_LABEL));
        EXPECT_TRUE(engine::Templates::Instance().Has(location->internalId));
    }
}

TEST_P(ShippedDecorTest, TheDecorBuildsFromExistingContent) {
    std::optional<LevelDescription> description = LoadDescription(GetParam());
    ASSERT_TRUE(description.has_value()) << "no description for " << GetParam();
    // Without this an empty description could expect 0 children and be met at once, before
    // anything was built.
    ASSERT_FALSE(description->levelDecorItems.empty());
    const float ground = description->TowerDescription.GroundPosition.Y;

    DecorBuilder::Instance().BuildDecor(*description, backgroundObject, true);
    const size_t expected = description->levelDecorItems.size() + description->levelDecorPrefabItems.size();
    // Items may take some frames to appear, so up to 10 are allowed. Each item or prefab must add
    // exactly one direct child; one too many fails as well as one too few.
    ASSERT_TRUE(TickUntil([&] { return backgroundObject->transform().childCount() == expected; }))
        << backgroundObject->transform().childCount() << " of " << expected << " items\n"
        << AllLines();
    Tick(2); // the animations start
    EXPECT_EQ(LinesAtLeast(engine::LogLevel::Warning), 0) << AllLines();

    bool skyCoversTheView = false;
    bool groundMeetsTheTower = false;
    for (auto* renderer : backgroundObject->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        SCOPED_TRACE(renderer->sprite());
        EXPECT_TRUE(engine::Resources::ResolveSprite(renderer->sprite()).has_value());
        const engine::Rect bounds = renderer->bounds();
        // The checks below compare edges, which say nothing for a sprite without a size.
        ASSERT_GT(bounds.width, 0.0f);
        ASSERT_GT(bounds.height, 0.0f);
        if (renderer->sortingOrder() > FRONT_ORDER) {
            // Bounds start at the lower left corner. The column runs from x -3.5 to 3.5: an item
            // from -5 to -3.5 just passes, while one from 3 to 4.5 passes only if its top is no
            // higher than the ground.
            const bool besideTheColumn = bounds.x + bounds.width <= -3.5f || bounds.x >= 3.5f;
            const bool belowTheGround = bounds.y + bounds.height <= ground;
            EXPECT_TRUE(besideTheColumn || belowTheGround)
                << "a front item in the tower's column: x " << bounds.x << " to " << bounds.x + bounds.width;
        }
        // One sky sprite has to cover the view alone, from x -5.34 to 5.34 and y -10.7 to 9.7;
        // pieces are not added up.
        if (renderer->sprite().ends_with("/sky"))
            skyCoversTheView = bounds.x <= -VIEW_HALF_WIDTH && bounds.x + bounds.width >= VIEW_HALF_WIDTH &&
                               bounds.y <= VIEW_BOTTOM && bounds.y + bounds.height >= VIEW_TOP;
        // The ground's top edge must lie within 0.05 of the tower's foot. Its bottom needs to
        // reach only -10.5, the view's lower edge without the breathing margin.
        if (renderer->sprite().ends_with("/ground"))
            groundMeetsTheTower =
                std::fabs(bounds.y + bounds.height - ground) < 0.05f && bounds.y <= VIEW_BOTTOM + 0.2f;
    }
    // Both flags start false, so a decor with no sky or no ground sprite fails too.
    EXPECT_TRUE(skyCoversTheView);
    EXPECT_TRUE(groundMeetsTheTower);
}

// The level's name becomes part of the test's name, where googletest takes only letters, digits
// and underscores and no duplicates. A description file named with a dash or a space would break
// the registration.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedDecorTest, ::testing::ValuesIn(ShippedLevels()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
} // namespace game::decor_testing
