// DecorBuilder: flat items and template items built from small descriptions.

#include "engine/assets/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/assets/PrefabsPoolsManager.h"
#include "frame/widgets/AnimatedItem.h"
#include "level/decor/ParallaxItem.h"
#include "tests/level/decor/DecorTestSupport.h"

#include <cmath>

namespace game::decor_testing {
namespace {

// Must match a key in TestCatalog(), whose path in turn matches the name registered in
// RegisterMover().
constexpr const char* MOVER_KEY = "DecorTest/Mover.prefab";
// Is in the catalogue, but no template is registered under its path, so the lookup succeeds and
// the making fails.
constexpr const char* MISSING_TEMPLATE_KEY = "DecorTest/Unregistered.prefab";
/// Sprites that exist in the shipped content, so that the builder finds them.
constexpr const char* SKY = "Decor/OldHarbour/sky";
// A second sprite, so that items in one description can be told apart by name.
constexpr const char* GROUND = "Decor/OldHarbour/ground";

/// A template whose sprites have orders of their own, one of them on an inactive child.
void RegisterMover() {
    // In tree order the sprites have 1, 5 and -2. Different values show whether the item's order
    // is added to them or replaces them, and the inactive grandchild shows whether hidden sprites
    // are included.
    engine::Templates::Instance().Register("DecorTest/Mover", [](engine::Transform* parent) {
        engine::GameObject* root = engine::GameObject::Create("Mover", parent);
        root->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(1);
        engine::GameObject* child = engine::GameObject::Create("Child", &root->transform());
        child->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(5);
        engine::GameObject* hidden = engine::GameObject::Create("Hidden", &child->transform());
        hidden->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(-2);
        hidden->SetActive(false);
        return root;
    });
}

// Has one entry that works and one whose template is missing. A key that is not listed here at all
// makes a third case, used in the test on missing templates.
engine::AddressablesCatalog TestCatalog() {
    return engine::AddressablesCatalog::Parse(R"({"locations": [
        {"key": "DecorTest/Mover.prefab", "kind": "Template", "path": "DecorTest/Mover", "labels": ["loadedWithLocationKey"]},
        {"key": "DecorTest/Unregistered.prefab", "kind": "Template", "path": "DecorTest/None", "labels": ["loadedWithLocationKey"]}
    ]})",
                                              "decor test catalogue");
}

// Starts from a registered template, the small catalogue and a background that is moved away from
// the origin. The tests pass descriptions to the builder and look at the children that appear
// under that background.
class DecorBuilderTest : public DecorTest {
protected:
    void SetUp() override {
        DecorTest::SetUp();
        // Registered before the start, so the template is there before any description can ask for
        // it.
        RegisterMover();
        Start(TestCatalog());
        // Off the origin, so that a lost world position shows.
        backgroundObject->transform().SetPosition({1.0f, 2.0f, 0.0f});
    }

    // A copy taken at the moment of the call, in child order, so back() is the item added last.
    // Call it again after more items have arrived.
    std::vector<engine::GameObject*> Children() const {
        std::vector<engine::GameObject*> found;
        for (engine::Transform* child : backgroundObject->transform().children())
            found.push_back(&child->gameObject());
        return found;
    }

    // Describes one template item with the fields these tests vary. The result can be changed
    // afterwards, as the tests do to add an animation or to replace the key.
    static nlohmann::json Mover(float x, float y, float scale, int order, float zRotation) {
        return {{"prefabResourceKey", MOVER_KEY},
                {"position", {{"x", x}, {"y", y}}},
                {"scale", scale},
                {"orderInLayer", order},
                {"zRotation", zRotation}};
    }

    // One builder serves every test, so nothing here may rely on a fresh one.
    DecorBuilder& builder() { return DecorBuilder::Instance(); }
};

// One flat item as described, and whether parallax is asked for in the call; the speed is
// described either way.
struct FlatCase {
    const char* label;
    float x, y, scale;
    int order;
    float parallaxSpeed;
    bool parallax;
};

TEST_F(DecorBuilderTest, FlatItemsAreNamedPlacedScaledAndSortedInDescriptionOrder) {
    const FlatCase cases[] = {
        {"plain", -2.5f, 3.0f, 1.0f, -1000, 1.0f, true},
        {"mirrored keeps a positive height", 4.0f, -6.5f, -0.75f, 2100, 0.0f, true},
        {"enlarged, lagging", 0.0f, -4.0f, 2.0f, -900, 0.5f, true},
        {"no parallax asked", 1.5f, 0.5f, 1.0f, 12, 0.7f, false},
    };
    for (const FlatCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The sign of the order only picks one of two existing sprites, so that the name check
        // does not pass with a fixed value.
        const char* sprite = c.order > 0 ? GROUND : SKY;
        nlohmann::json json = {{"decors",
                                {{{"imageName", sprite},
                                  {"position", {{"x", c.x}, {"y", c.y}}},
                                  {"scale", c.scale},
                                  {"orderInLayer", c.order},
                                  {"parallaxSpeed", c.parallaxSpeed}}}}};
        // Items of earlier cases stay under the background, so the count is compared with the one
        // before the call.
        const size_t before = backgroundObject->transform().childCount();
        builder().BuildDecor(Describe(json), backgroundObject, c.parallax);
        // No frame has passed: flat items are made during the call, unlike template items.
        ASSERT_EQ(backgroundObject->transform().childCount(), before + 1);
        engine::GameObject* item = Children().back();

        EXPECT_EQ(item->name(), sprite);
        EXPECT_EQ(item->layer(), 12);
        // The described position is a world position. With the background at 1, 2 an item at x
        // -2.5 has a local x of -3.5, so a position taken as local would fail here.
        EXPECT_FLOAT_EQ(item->transform().position().x, c.x);
        EXPECT_FLOAT_EQ(item->transform().position().y, c.y);
        const engine::Vec3 scale = item->transform().localScale();
        EXPECT_FLOAT_EQ(scale.x, c.scale);
        // A negative scale mirrors the width only: -0.75 gives -0.75 by 0.75. Applied to the
        // height as well, it would turn the picture upside down.
        EXPECT_FLOAT_EQ(scale.y, std::fabs(c.scale));
        EXPECT_FLOAT_EQ(scale.z, 0.0f);
        auto* renderer = item->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->sprite(), sprite);
        EXPECT_EQ(renderer->sortingOrder(), c.order);

        auto* parallaxItem = item->GetComponent<ParallaxItem>();
        // The call decides, not the description: the last case gives a speed of 0.7 and still gets
        // no ParallaxItem.
        ASSERT_EQ(parallaxItem != nullptr, c.parallax);
        if (parallaxItem != nullptr) {
            EXPECT_FLOAT_EQ(parallaxItem->SpeedRelativeToDistance, c.parallaxSpeed);
            // The item keeps the described place as its starting point, which is compared in world
            // units like the position above.
            EXPECT_FLOAT_EQ(parallaxItem->InitialPosition.x, c.x);
            EXPECT_FLOAT_EQ(parallaxItem->InitialPosition.y, c.y);
        }
    }
    EXPECT_EQ(LinesAtLeast(engine::LogLevel::Warning), 0) << AllLines();
}

TEST_F(DecorBuilderTest, ADescriptionWithoutTemplateItemsBuildsTheFlatItemsOnly) {
    nlohmann::json json = {{"decors",
                            {{{"imageName", SKY}, {"position", {{"x", 0}, {"y", 0}}}, {"scale", 1}},
                             {{"imageName", GROUND}, {"position", {{"x", 0}, {"y", -8}}}, {"scale", 1}}}}};
    // The description has no prefabDecors at all, not just an empty list, and this must pass
    // without a warning.
    builder().BuildDecor(Describe(json), backgroundObject, true);
    // Gives a template item made by mistake the time to arrive before the children are counted.
    Tick(5);
    std::vector<engine::GameObject*> children = Children();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0]->name(), SKY);
    EXPECT_EQ(children[1]->name(), GROUND);
    EXPECT_EQ(LinesAtLeast(engine::LogLevel::Warning), 0) << AllLines();
}

TEST_F(DecorBuilderTest, AMissingSpriteIsLoggedWithItsPathAndTheItemStillBuilt) {
    nlohmann::json json = {{"decors", {{{"imageName", "Decor/Nowhere/sky"}, {"scale", 1}}}}};
    builder().BuildDecor(Describe(json), backgroundObject, false);
    // Exactly one line, so the gap is neither silent nor reported twice. The description also
    // leaves out the position, which does not stop the item from being built.
    EXPECT_EQ(LinesContaining("Decor/Nowhere/sky"), 1) << AllLines();
    ASSERT_EQ(Children().size(), 1u);
    EXPECT_NE(Children()[0]->GetComponent<engine::SpriteRenderer>(), nullptr);
}

// The expected angle is given from 0 up to 360, so a turn of -20 is listed as 340.
struct PrefabCase {
    const char* label;
    float scale;
    float zRotation;
    float expectedRotation;
};

TEST_F(DecorBuilderTest, TemplateItemsArriveLaterUnderTheBackgroundPlacedTurnedAndReordered) {
    const PrefabCase cases[] = {
        {"no rotation leaves the instance unturned", 0.5f, 0.0f, 0.0f},
        {"turned", 1.0f, 45.0f, 45.0f},
        {"mirrored", -0.8f, -20.0f, 340.0f},
    };
    for (const PrefabCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The instances of earlier cases stay, so only one more child is waited for.
        const size_t before = backgroundObject->transform().childCount();
        nlohmann::json json = {{"decors", nlohmann::json::array()},
                               {"prefabDecors", {Mover(-3.0f, 4.5f, c.scale, 100, c.zRotation)}}};
        builder().BuildDecor(Describe(json), backgroundObject, true);
        // Nothing may appear during the call while the pool has no free instance to give.
        EXPECT_EQ(backgroundObject->transform().childCount(), before) << "made before its load completes";
        ASSERT_TRUE(TickUntil([&] { return backgroundObject->transform().childCount() == before + 1; }));
        engine::GameObject* item = Children().back();

        EXPECT_TRUE(item->activeInHierarchy());
        EXPECT_FLOAT_EQ(item->transform().position().x, -3.0f);
        EXPECT_FLOAT_EQ(item->transform().position().y, 4.5f);
        EXPECT_FLOAT_EQ(item->transform().localScale().x, c.scale);
        EXPECT_FLOAT_EQ(item->transform().localScale().y, std::fabs(c.scale));
        // Brings the angle into the range from 0 to 360 whichever way the engine gives it: -20 and
        // 340 both end as 340, and 45 goes through 405 back to 45.
        float angle = std::fmod(item->transform().eulerAngles().z + 360.0f, 360.0f);
        EXPECT_NEAR(angle, c.expectedRotation, 1e-3f);
        EXPECT_EQ(item->GetComponent<AnimatedItem>(), nullptr) << "no animation was given";

        // The item's order of 100 is added to the sprites' own 1, 5 and -2, which gives 101, 105
        // and 98 and keeps their order among themselves. The true argument includes the inactive
        // sprite.
        std::vector<int> orders;
        for (auto* renderer : item->GetComponentsInChildren<engine::SpriteRenderer>(true))
            orders.push_back(renderer->sortingOrder());
        EXPECT_EQ(orders, (std::vector<int>{101, 105, 98}));
        // Parallax was asked for in the call, yet it applies to flat items only.
        EXPECT_EQ(item->GetComponentInChildren<ParallaxItem>(true), nullptr) << "template items do not ride";
    }
    EXPECT_EQ(LinesAtLeast(engine::LogLevel::Warning), 0) << AllLines();
}

TEST_F(DecorBuilderTest, AnAnimatedTemplateItemMovesAsItsAnimationSays) {
    // Starts at x -2 and moves by 3, so it travels to x 1 in one second and comes back in the
    // next. The linear ease makes the places at each moment easy to work out.
    nlohmann::json item = Mover(-2.0f, 1.0f, 1.0f, 0, 15.0f);
    item["animation"] = {{"ease", "Linear"},    {"orientation", "Horizontal"}, {"magnitude", 3.0f},
                         {"duration", 1.0f},    {"roundtrip", true},           {"flipOnStart", false},
                         {"flipOnReturn", true}};
    nlohmann::json json = {{"decors", nlohmann::json::array()}, {"prefabDecors", {item}}};
    builder().BuildDecor(Describe(json), backgroundObject, true);
    ASSERT_TRUE(TickUntil([&] { return backgroundObject->transform().childCount() == 1; }));
    engine::GameObject* built = Children()[0];
    auto* animated = built->GetComponent<AnimatedItem>();
    ASSERT_NE(animated, nullptr);
    ASSERT_TRUE(animated->Animation.has_value());
    EXPECT_EQ(animated->Animation->Orientation, "Horizontal");
    EXPECT_FLOAT_EQ(animated->Animation->Magnitude, 3.0f);
    EXPECT_TRUE(animated->Animation->FlipOnReturn);
    // The animation is given the described turn as well, so moving the item does not lose it.
    EXPECT_FLOAT_EQ(animated->ZRotation, 15.0f);

    // Half of the way out is -2 + 3 * 0.5 = -0.5, in the middle of the two bounds; half a unit on
    // either side allows for the frame in which the movement started.
    TickSeconds(0.5f);
    EXPECT_GT(built->transform().position().x, -2.0f + 0.5f);
    EXPECT_LT(built->transform().position().x, 1.0f - 0.5f);
    EXPECT_FLOAT_EQ(built->transform().position().y, 1.0f);
    // About 0.98 seconds in, x is near 0.94 and the item has not turned yet, so its width is still
    // positive. Waiting a full second could land on either side of the turn.
    TickSeconds(0.48f);
    EXPECT_NEAR(built->transform().position().x, 1.0f, 0.1f) << "out by its magnitude";
    EXPECT_GT(built->transform().localScale().x, 0.0f);
    // Now past the turn at one second, where FlipOnReturn makes the width negative.
    TickSeconds(0.1f);
    EXPECT_LT(built->transform().localScale().x, 0.0f) << "mirrored on its way back";
    // About 1.98 seconds in, just before the end of the round trip: x is near -1.94, within the
    // tolerance of the start.
    TickSeconds(0.9f);
    EXPECT_NEAR(built->transform().position().x, -2.0f, 0.1f) << "back where it was placed";
}

TEST_F(DecorBuilderTest, ATemplateItemIsTakenFromItsPoolAtOnceWhenOneIsFree) {
    PrefabsPoolsManager& pools = PrefabsPoolsManager::Instance();
    engine::GameObject* pooled = nullptr;
    // Borrows an instance and gives it back, which leaves the pool with one free instance before
    // the builder asks.
    pools.GetPrefabInstance(MOVER_KEY, nullptr, [&](engine::GameObject* instance) { pooled = instance; });
    ASSERT_TRUE(TickUntil([&] { return pooled != nullptr; }));
    pools.DropInstance(MOVER_KEY, pooled);
    // The starting point of the test: without an inactive instance the later check on its
    // activation would prove nothing.
    ASSERT_FALSE(pooled->activeSelf());

    nlohmann::json json = {{"decors", nlohmann::json::array()},
                           {"prefabDecors", {Mover(2.0f, -1.0f, 1.0f, 10, 0.0f)}}};
    builder().BuildDecor(Describe(json), backgroundObject, true);
    ASSERT_EQ(Children().size(), 1u) << "a free instance is handed over during the call";
    // The very same object, so the builder took the free one and did not have another made.
    EXPECT_EQ(Children()[0], pooled);
    EXPECT_TRUE(pooled->activeInHierarchy()) << "a dropped instance comes back inactive";
    EXPECT_FLOAT_EQ(pooled->transform().position().x, 2.0f);
    PrefabPool* pool = pools.GetPool(std::string(MOVER_KEY));
    ASSERT_NE(pool, nullptr);
    // One used and none free: the instance counts as taken while the decor shows it, so the pool
    // cannot hand it to someone else.
    EXPECT_EQ(pool->UsedCount(), 1);
    EXPECT_EQ(pool->FreeCount(), 0);
}

TEST_F(DecorBuilderTest, ATemplateTheContentLacksIsLoggedAndTheRestIsBuilt) {
    nlohmann::json missing = Mover(0.0f, 0.0f, 1.0f, 0, 0.0f);
    // Two different gaps: this key is in the catalogue without a registered template, the next one
    // is not in the catalogue at all. Both stand before the good item, to show that a failure does
    // not stop those after it.
    missing["prefabResourceKey"] = MISSING_TEMPLATE_KEY;
    nlohmann::json unknown = Mover(0.0f, 0.0f, 1.0f, 0, 0.0f);
    unknown["prefabResourceKey"] = "DecorTest/NotInTheCatalogue.prefab";
    nlohmann::json json = {{"decors", {{{"imageName", SKY}, {"scale", 1}}}},
                           {"prefabDecors", {missing, unknown, Mover(1.0f, 1.0f, 1.0f, 0, 0.0f)}}};
    builder().BuildDecor(Describe(json), backgroundObject, false);
    // Enough frames for the good item to arrive, and for a wrongly made one to show up in the
    // count.
    Tick(6);
    ASSERT_EQ(Children().size(), 2u);
    EXPECT_EQ(Children()[0]->name(), SKY);
    EXPECT_EQ(Children()[1]->name(), "Mover");
    // Only the key that the catalogue knows is checked in the log, and it must be named there
    // once.
    EXPECT_EQ(LinesContaining(MISSING_TEMPLATE_KEY), 1) << AllLines();
}

TEST_F(DecorBuilderTest, WithoutABackgroundTheItemsStayAtTheSceneRootAndTheGapIsLogged) {
    // The codename is what the log line is searched for, so that a reader can tell which level
    // lacks its background.
    nlohmann::json json = {{"codename", "Level_X"}, {"decors", {{{"imageName", SKY}, {"scale", 1}}}}};
    builder().BuildDecor(Describe(json), nullptr, false);
    // Without a background there is no parent to list the children of, so the item is looked up in
    // the scene by its name, which is its sprite path.
    engine::GameObject* item = engine::GameObject::Find(SKY);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->transform().parent(), nullptr);
    EXPECT_EQ(LinesContaining("Level_X"), 1) << AllLines();
}

} // namespace
} // namespace game::decor_testing
