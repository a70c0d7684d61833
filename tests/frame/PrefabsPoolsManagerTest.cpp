/*
 * Exercises the pools that hand out prefab instances and take them back for reuse. A request
 * either answers at once with a free instance or starts a spawn whose callback runs during a later
 * tick, so the tests record whether the answer came before the call returned. Dropping puts an
 * instance on its pool's free list, while releasing destroys it. Destroy requests and scene loads
 * need a tick to finish, and handles are used to see whether an object is gone, because a raw
 * pointer would not show it.
 */
#include "frame/assets/PrefabsPoolsManager.h"

#include "engine/assets/AssetReference.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "tests/frame/AddressableContentFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace game {
namespace {

using touch_testing::AddressableContentTest;

class PrefabsPoolsManagerTest : public AddressableContentTest {
protected:
    /// Asks for an instance and ticks until it arrives; `atOnce` tells whether it came before the call
    /// returned.
    engine::GameObject* Get(const std::string& key, engine::Transform* parent, bool* atOnce = nullptr) {
        // Null until the callback runs, which makes it both the result and the signal to stop
        // ticking.
        engine::GameObject* got = nullptr;
        pools().GetPrefabInstance(key, parent, [&](engine::GameObject* instance) { got = instance; });
        // Must be read before the loop, since after a tick a spawned instance looks the same as a
        // reused one.
        if (atOnce != nullptr)
            *atOnce = got != nullptr;
        // Bounded, so a spawn that fails and never answers ends in a null result instead of an
        // endless loop.
        for (int i = 0; i < 5 && got == nullptr; ++i)
            Tick();
        return got;
    }
    static PrefabsPoolsManager& pools() { return PrefabsPoolsManager::Instance(); }
};

// Both requests are made before either spawn has finished, so they must not end up sharing one
// instance.
TEST_F(PrefabsPoolsManagerTest, TwoRequestsOnAnEmptyPoolSpawnTwoThatAreThenReusedMostRecentlyDroppedFirst) {
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    std::vector<engine::GameObject*> arrived;
    pools().GetPrefabInstance(MARK, &holder->transform(),
                              [&](engine::GameObject* o) { arrived.push_back(o); });
    pools().GetPrefabInstance(MARK, &holder->transform(),
                              [&](engine::GameObject* o) { arrived.push_back(o); });
    EXPECT_TRUE(arrived.empty()); // spawning answers only when the instance is made
    Tick(2);
    ASSERT_EQ(arrived.size(), 2u);
    ASSERT_NE(arrived[0], arrived[1]);
    EXPECT_TRUE(arrived[0]->activeSelf());
    EXPECT_EQ(pools().GetPool(MARK)->UsedCount(), 2);

    // The order matters: the free list gives back the last one in first, so the next two requests
    // return arrived[1] and then arrived[0].
    pools().DropInstance(MARK, arrived[0]);
    pools().DropInstance(MARK, arrived[1]);
    EXPECT_FALSE(arrived[0]->activeSelf());
    EXPECT_EQ(pools().GetPool(MARK)->FreeCount(), 2);

    engine::GameObject* other = engine::GameObject::Create("Other");
    bool atOnce = false;
    EXPECT_EQ(Get(MARK, &other->transform(), &atOnce), arrived[1]);
    EXPECT_TRUE(atOnce);
    EXPECT_FALSE(arrived[1]->activeSelf()); // handed over as dropped: the caller activates it
    EXPECT_EQ(arrived[1]->transform().parent(), &other->transform());
    EXPECT_EQ(Get(MARK, nullptr, &atOnce), arrived[0]);
    EXPECT_TRUE(atOnce);
    // Still 2 after four requests in total, so the last two spawned nothing.
    EXPECT_EQ(pools().GetPool(MARK)->Count(), 2);
}

// If the second drop added another entry, the two requests that follow would give the same object
// to two owners.
TEST_F(PrefabsPoolsManagerTest, DroppingTwiceLeavesTheInstanceOnceInTheFreeList) {
    engine::GameObject* mark = Get(MARK, nullptr);
    ASSERT_NE(mark, nullptr);
    pools().DropInstance(MARK, mark);
    pools().DropInstance(MARK, mark);
    EXPECT_EQ(pools().GetPool(MARK)->FreeCount(), 1);
    EXPECT_EQ(Get(MARK, nullptr), mark);
    // Starts as true, so the false expected below can only have been written by Get.
    bool atOnce = true;
    engine::GameObject* fresh = Get(MARK, nullptr, &atOnce);
    EXPECT_FALSE(atOnce);
    EXPECT_NE(fresh, mark);
}

TEST_F(PrefabsPoolsManagerTest, ADestroyedInstanceIsNeverHandedOut) {
    engine::GameObject* mark = Get(MARK, nullptr);
    ASSERT_NE(mark, nullptr);
    pools().DropInstance(MARK, mark);
    engine::Destroy(mark); // still there until the end of the frame, but already going

    bool atOnce = true;
    engine::GameObject* fresh = Get(MARK, nullptr, &atOnce);
    EXPECT_FALSE(atOnce);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->IsDestroyPending());
    // The destroyed instance has left the count and only the fresh one, now in use, remains.
    EXPECT_EQ(pools().GetPool(MARK)->Count(), 1);

    // And once really gone.
    pools().DropInstance(MARK, fresh);
    // Taken while the object is still alive; after the tick the raw pointer may no longer be
    // followed.
    engine::Handle<engine::GameObject> gone(fresh);
    engine::Destroy(fresh);
    Tick();
    ASSERT_FALSE(gone);
    EXPECT_EQ(pools().GetPool(MARK)->Count(), 0);
    engine::GameObject* third = Get(MARK, nullptr, &atOnce);
    EXPECT_FALSE(atOnce);
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(third->activeSelf());
}

TEST_F(PrefabsPoolsManagerTest, PoolsOutliveScenesButTheirInstancesDieWithTheirScene) {
    engine::SceneRegistry::Instance().Register("TouchTestSceneA", [](engine::Scene&) {});
    engine::SceneRegistry::Instance().Register("TouchTestSceneB", [](engine::Scene&) {});
    engine::SceneManager::Instance().LoadScene("TouchTestSceneA");
    // The tick lets the scene load finish first, so that the instances requested next belong to
    // scene A.
    Tick();
    engine::GameObject* scenic = Get(MARK, nullptr);
    engine::GameObject* kept = Get(MARK, nullptr);
    ASSERT_NE(scenic, nullptr);
    ASSERT_NE(kept, nullptr);
    // Takes this one out of the scene; without it both instances would die at the next load and
    // nothing would be left to reuse.
    engine::DontDestroyOnLoad(kept);
    pools().DropInstance(MARK, kept);
    pools().DropInstance(MARK, scenic); // most recently dropped, but it lives in the scene
    engine::Handle<engine::GameObject> scenicHandle(scenic);
    PrefabPool* pool = pools().GetPool(MARK);

    engine::SceneManager::Instance().LoadScene("TouchTestSceneB");
    Tick();
    ASSERT_FALSE(scenicHandle);
    EXPECT_EQ(pools().GetPool(MARK), pool); // the same pool, for the whole run
    EXPECT_EQ(pool->Count(), 1);

    bool atOnce = true;
    // The free list holds kept with the dead scenic above it. The request meets the dead entry and
    // spawns instead of searching further down, so kept is returned only by the request after it.
    engine::GameObject* first = Get(MARK, nullptr, &atOnce);
    EXPECT_FALSE(atOnce); // the dead one was on top: a new instance is made
    EXPECT_NE(first, kept);
    EXPECT_EQ(Get(MARK, nullptr, &atOnce), kept); // the one kept across the load is reused
    EXPECT_TRUE(atOnce);
}

// A reference and a plain string for the same asset lead to two separate pools, and releasing all
// references must touch only the first kind.
TEST_F(PrefabsPoolsManagerTest, ReleasingAllReferencesLeavesPoolsKeyedByStringsAlone) {
    const engine::AssetReference enemy(ENEMY);
    engine::GameObject* byReference = nullptr;
    pools().GetPrefabInstance(enemy, nullptr, [&](engine::GameObject* o) { byReference = o; });
    engine::GameObject* byKey = Get(ENEMY, nullptr); // the same template, pooled under its key
    // Get stops as soon as its own instance arrives, which may be before the one asked for by
    // reference.
    for (int i = 0; i < 3 && byReference == nullptr; ++i)
        Tick();
    ASSERT_NE(byReference, nullptr);
    ASSERT_NE(byKey, nullptr);
    EXPECT_NE(pools().GetPool(enemy), pools().GetPool(ENEMY));
    pools().DropInstance(ENEMY, byKey);
    engine::Handle<engine::GameObject> referenceHandle(byReference);

    // The reference instance was never dropped, so this also shows that instances still in use are
    // destroyed.
    pools().ReleaseAllReferences();
    Tick();
    EXPECT_FALSE(referenceHandle);
    ASSERT_NE(pools().GetPool(enemy), nullptr); // emptied, still registered
    EXPECT_EQ(pools().GetPool(enemy)->Count(), 0);
    bool atOnce = false;
    EXPECT_EQ(Get(ENEMY, nullptr, &atOnce), byKey);
    EXPECT_TRUE(atOnce);
}

TEST_F(PrefabsPoolsManagerTest, ReleasingAnInstanceDestroysItAndForgetsIt) {
    const engine::AssetReference enemy(ENEMY);
    std::vector<engine::GameObject*> made;
    // Two instances are needed to cover both states: made[0] stays in use and made[1] goes to the
    // free list.
    for (int i = 0; i < 2; ++i)
        pools().GetPrefabInstance(enemy, nullptr, [&](engine::GameObject* o) { made.push_back(o); });
    Tick(2);
    ASSERT_EQ(made.size(), 2u);
    pools().DropInstance(enemy, made[1]);
    engine::Handle<engine::GameObject> used(made[0]);
    engine::Handle<engine::GameObject> free(made[1]);

    // The count falls from 2 to 1 at once, and to 0 with the reference's release, while the
    // objects themselves are only checked after a tick.
    pools().ReleaseInstance(enemy, made[0]);
    EXPECT_EQ(pools().GetPool(enemy)->Count(), 1);
    pools().ReleaseReference(enemy);
    EXPECT_EQ(pools().GetPool(enemy)->Count(), 0);
    Tick();
    EXPECT_FALSE(used);
    EXPECT_FALSE(free);
}

// The callback is not called with null on failure; it is not called at all. A caller waiting for
// an instance learns of the failure only from the log.
TEST_F(PrefabsPoolsManagerTest, AFailedSpawnLeavesThePoolEmptyAndSaysWhy) {
    int calls = 0;
    pools().GetPrefabInstance(UNREGISTERED, nullptr, [&](engine::GameObject*) { ++calls; });
    Tick(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(pools().GetPool(UNREGISTERED)->Count(), 0);
    EXPECT_EQ(ErrorsContaining("Failed loading prefab reference Hit/Unregistered.prefab"), 1);
}

} // namespace
} // namespace game
