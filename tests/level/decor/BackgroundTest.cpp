// Background: the celebration's clean-up of the decor.

#include "engine/assets/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/widgets/AnimatedItem.h"
#include "tests/level/decor/DecorTestSupport.h"

namespace game::decor_testing {
namespace {

// Adds to the decor fixture a template with a bare sprite and no animation of its own, so an
// AnimatedItem found on an instance can only come from the item's description.
class BackgroundTest : public DecorTest {
protected:
    void SetUp() override {
        DecorTest::SetUp();
        // The name must equal the path in the catalogue below; the descriptions use the
        // catalogue's key, which ends in .prefab.
        engine::Templates::Instance().Register("DecorTest/Still", [](engine::Transform* parent) {
            engine::GameObject* root = engine::GameObject::Create("Still", parent);
            root->AddComponent<engine::SpriteRenderer>();
            return root;
        });
        Start(engine::AddressablesCatalog::Parse(R"({"locations": [
            {"key": "DecorTest/Still.prefab", "kind": "Template", "path": "DecorTest/Still", "labels": ["loadedWithLocationKey"]}
        ]})",
                                                 "background test catalogue"));
    }

    // The order is put in the name, which tells the items apart when a check fails.
    engine::SpriteRenderer* Sprite(int order, engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("Item " + std::to_string(order), parent);
        auto* renderer = go->AddComponent<engine::SpriteRenderer>();
        renderer->SetSortingOrder(order);
        return renderer;
    }
};

TEST_F(BackgroundTest, FrontItemsAboveTheOrderGoAndTheRestStays) {
    struct Case {
        int order;
        bool staysEnabled;
    };
    // 2000 stays and 2001 goes: the limit itself is kept, and only what lies strictly above it is
    // removed.
    const Case cases[] = {{-1000, true}, {0, true}, {1999, true}, {2000, true}, {2001, false}, {3500, false}};
    std::vector<engine::SpriteRenderer*> direct;
    std::vector<engine::SpriteRenderer*> nested;
    engine::GameObject* group = engine::GameObject::Create("Group", &backgroundObject->transform());
    // Inactive and two levels down, so the sprites under it are found only by a search that goes
    // through the whole tree and includes inactive objects.
    engine::GameObject* asleep = engine::GameObject::Create("Asleep", &group->transform());
    asleep->SetActive(false);
    for (const Case& c : cases) {
        direct.push_back(Sprite(c.order, &backgroundObject->transform()));
        nested.push_back(Sprite(c.order, &asleep->transform()));
    }
    engine::GameObject* elsewhere = engine::GameObject::Create("Elsewhere");
    // Far above the limit but in another tree, it catches a clean-up that goes through the whole
    // scene.
    engine::SpriteRenderer* outside = Sprite(5000, &elsewhere->transform());

    background->RemoveFrontItems(2000);

    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].order);
        // enabled() is the component's own flag, whatever the state of its object, so it can be
        // compared for the inactive branch too.
        EXPECT_EQ(direct[i]->enabled(), cases[i].staysEnabled);
        EXPECT_EQ(nested[i]->enabled(), cases[i].staysEnabled) << "on an inactive object";
    }
    EXPECT_TRUE(outside->enabled()) << "not under the background";
    // While the object sleeps, isActiveAndEnabled() is false for any sprite on it. Only after
    // waking does the check on index 4, order 2001, say something about the sprite itself.
    asleep->SetActive(true);
    EXPECT_FALSE(nested[4]->isActiveAndEnabled()) << "woken up, it stays hidden";
}

TEST_F(BackgroundTest, MovingItemsAreDeactivatedAndStillOnesKept) {
    nlohmann::json moving = {{"prefabResourceKey", "DecorTest/Still.prefab"},
                             {"position", {{"x", 1}, {"y", 2}}},
                             {"scale", 1},
                             {"animation",
                              {{"ease", "InOutSine"},
                               {"orientation", "Vertical"},
                               {"magnitude", 1},
                               {"duration", 2},
                               {"roundtrip", true}}}};
    // The same template without an animation: the two items differ in the description, not in the
    // prefab, so the clean-up has to tell them apart by the AnimatedItem.
    nlohmann::json still = {{"prefabResourceKey", "DecorTest/Still.prefab"}, {"scale", 1}};
    nlohmann::json json = {{"decors", {{{"imageName", "Decor/OldHarbour/sky"}, {"scale", 1}}}},
                           {"prefabDecors", {moving, still}}};
    DecorBuilder::Instance().BuildDecor(Describe(json), backgroundObject, true);
    // One flat item and two template items make three. The template items may arrive frames after
    // the call, so the count is waited for.
    ASSERT_TRUE(TickUntil([&] { return backgroundObject->transform().childCount() == 3; }));
    // Lets the animation run for a while, so the clean-up meets an item that is really moving.
    TickSeconds(0.5f);

    background->RemoveMovingDecorItems();

    // Two lists in child order: sky, moving, still. The first check confirms which child is the
    // animated one, and the second that exactly this one was switched off. Removed items are
    // deactivated, not destroyed, so all three are still listed.
    std::vector<bool> active;
    std::vector<bool> animated;
    for (engine::Transform* child : backgroundObject->transform().children()) {
        active.push_back(child->gameObject().activeSelf());
        animated.push_back(child->gameObject().GetComponent<AnimatedItem>() != nullptr);
    }
    EXPECT_EQ(animated, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(active, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(backgroundObject->activeSelf());
}

} // namespace
} // namespace game::decor_testing
