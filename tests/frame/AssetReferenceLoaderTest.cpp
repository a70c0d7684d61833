/*
 * Follows asset, prefab and sprite loads frame by frame, with Tick standing for the passing of
 * frames and the captured log showing what was reported. A load by reference goes straight to its
 * asset, while a load by key first looks the key up in the location list, which costs one more
 * frame when the list isn't loaded yet. Results arrive through callbacks on later frames; a failed
 * load logs an error instead of calling back, and an unknown key does neither. The sprite tests
 * cover the components that fill a renderer and restore its sorting order whenever their object is
 * enabled.
 */
#include "frame/assets/AssetReferenceLoader.h"

#include "engine/assets/AssetReference.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/assets/AddressableLocationLoader.h"
#include "frame/assets/AddressableSpriteLoader.h"
#include "frame/fx/RendererLifecycleHandler.h"
#include "tests/frame/AddressableContentFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game {
namespace {

using touch_testing::AddressableContentTest;

class AssetReferenceLoaderTest : public AddressableContentTest {};

TEST_F(AssetReferenceLoaderTest, ALocationAskedForBeforeTheListIsLoadedWaitsForALoadOfItsOwn) {
    auto& locations = AddressableLocationLoader::Instance();
    std::vector<std::string> answers;
    // The callback gets a null pointer when nothing matches. It is noted as "none", so that hits
    // and misses can be compared in one ordered list.
    locations.GetResourceLocation(HEART, [&](const engine::ResourceLocation* found) {
        answers.push_back(found ? found->internalId : "none");
    });
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(locations.loadedLocations().has_value());
    Tick();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], HEART);
    ASSERT_TRUE(locations.loadedLocations().has_value());
    EXPECT_EQ(locations.loadedLocations()->size(), 5u); // the unlabelled entry is not among them

    // Loaded: answers at once, by exact key only.
    for (const char* key : {MARK, "hit/testmark.prefab", UNLABELLED})
        locations.GetResourceLocation(key, [&](const engine::ResourceLocation* found) {
            answers.push_back(found ? found->internalId : "none");
        });
    // No frame has passed since the three lookups, so their answers must have been given inside
    // the calls themselves.
    EXPECT_EQ(answers, (std::vector<std::string>{HEART, "TouchTest/Mark", "none", "none"}));
}

TEST_F(AssetReferenceLoaderTest, StartUpLoadsTheListOnceAndRunsItsCallback) {
    int done = 0;
    AddressableLocationLoader::Instance().InitAllResourceLocations([&] { ++done; });
    // Asked for again while the first load is still under way and without a callback. The first
    // caller's callback must still run exactly once.
    AddressableLocationLoader::Instance().InitAllResourceLocations();
    Tick();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(AddressableLocationLoader::Instance().loadedLocations().has_value());
}

TEST_F(AssetReferenceLoaderTest, AnInvalidReferenceOrUnknownKeyDoesNothingAtAll) {
    auto& loader = AssetReferenceLoader::Instance();
    int calls = 0;
    // A default-constructed reference names no asset, so the loader has to return before it starts
    // an operation.
    loader.LoadAsset(engine::AssetReference(), [&](const engine::AddressableAsset&) { ++calls; });
    loader.SpawnPrefab(engine::AssetReference(), nullptr, [&](engine::GameObject*) { ++calls; });
    // Checked before the calls by key, because a lookup by key may have to load the location list
    // and would then leave an operation pending.
    EXPECT_EQ(engine::Addressables::Instance().PendingCount(), 0u);
    loader.LoadAssetFromKey("Nobody/Here", [&](const engine::AddressableAsset&) { ++calls; });
    // An entry left out of the location list counts as an unknown key: there is no callback and,
    // unlike a load that fails, no line in the log.
    loader.SpawnPrefabFromKey(UNLABELLED, nullptr, [&](engine::GameObject*) { ++calls; });
    Tick(4);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(logs.empty());
}

TEST_F(AssetReferenceLoaderTest, LoadsAndSpawnsCallBackOnALaterFrame) {
    auto& loader = AssetReferenceLoader::Instance();
    std::vector<std::string> assets;
    loader.LoadAsset(engine::AssetReference(HEART),
                     [&](const engine::AddressableAsset& a) { assets.push_back(a.path); });
    loader.LoadAssetFromKey(ENEMY, [&](const engine::AddressableAsset& a) {
        // The template pointer is tested first because an asset need not have one. The fallback
        // text then shows up in the comparison instead of a crash.
        assets.push_back(a.templ != nullptr ? a.templ->path : "no template");
    });
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    parent->transform().SetPosition({-4.0f, 7.0f, 0.0f});
    engine::GameObject* spawned = nullptr;
    loader.SpawnPrefab(engine::AssetReference(ENEMY), &parent->transform(),
                       [&](engine::GameObject* o) { spawned = o; });
    EXPECT_TRUE(assets.empty());

    Tick(); // the reference's asset, the key's location list, the template for the spawn
    EXPECT_EQ(assets, std::vector<std::string>{HEART});
    EXPECT_EQ(spawned, nullptr);
    Tick(); // the key's asset, the instance
    EXPECT_EQ(assets, (std::vector<std::string>{HEART, "TouchTest/Enemy"}));
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->transform().parent(), &parent->transform());
    // The parent stands at (-4, 7), and a zero offset from it would put the instance there. The
    // instance is expected at the world origin instead, so being given a parent must not shift it.
    EXPECT_NEAR(spawned->transform().position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(spawned->transform().position().y, 0.0f, 1e-5f);

    // The handle turns false once the object is gone. The raw pointer can't tell, so it must not
    // be used after the frame that carries out the release.
    engine::Handle<engine::GameObject> handle(spawned);
    loader.ReleaseInstanceAndReference(spawned, engine::AssetReference(ENEMY));
    Tick();
    EXPECT_FALSE(handle);
}

TEST_F(AssetReferenceLoaderTest, FailedLoadsGoToTheErrorLogWithTheDebugSwitchOffAndNeverCallBack) {
    // With the switch on, the errors would not prove that they are logged regardless of it, so the
    // test stops here in that case.
    ASSERT_FALSE(DebugUtils::IsDebugEnabled());
    auto& loader = AssetReferenceLoader::Instance();
    int calls = 0;
    loader.LoadAsset(engine::AssetReference("Nowhere/Thing"),
                     [&](const engine::AddressableAsset&) { ++calls; });
    loader.LoadAssetFromKey(GONE_SPRITE, [&](const engine::AddressableAsset&) { ++calls; });
    loader.SpawnPrefab(engine::AssetReference(UNREGISTERED), nullptr, [&](engine::GameObject*) { ++calls; });
    loader.SpawnPrefabFromKey(UNREGISTERED, nullptr, [&](engine::GameObject*) { ++calls; });
    Tick(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(ErrorsContaining("Failed loading asset reference [Nowhere/Thing]"), 1);
    EXPECT_EQ(ErrorsContaining("Failed loading asset reference UI/GoneHeart"), 1);
    // Messages for references put the name in square brackets and messages for keys don't. The two
    // prefab failures share one name, and the brackets keep each search from counting the other's
    // line.
    EXPECT_EQ(ErrorsContaining("Failed loading prefab reference [Hit/Unregistered.prefab]"), 1);
    EXPECT_EQ(ErrorsContaining("Failed loading prefab reference Hit/Unregistered.prefab"), 1);
    // rfind with start position 0 can match only at the beginning of the text, so this demands
    // that no line of another kind was logged.
    for (const auto& line : logs)
        EXPECT_EQ(line.message.rfind("Failed loading ", 0), 0u) << line.message;
}

TEST_F(AssetReferenceLoaderTest, AnInstanceWhoseParentWentBeforeItWasMadeEndsQuietly) {
    // The parent goes once the template (or the location list) has come and the instance waits, then,
    // the list loaded, at once.
    for (int framesBefore : {1, 0}) {
        SCOPED_TRACE(framesBefore);
        auto& loader = AssetReferenceLoader::Instance();
        int calls = 0;
        engine::GameObject* first = engine::GameObject::Create("Dropped");
        engine::GameObject* second = engine::GameObject::Create("DroppedToo");
        loader.SpawnPrefab(engine::AssetReference(ENEMY), &first->transform(),
                           [&](engine::GameObject*) { ++calls; });
        loader.SpawnPrefabFromKey(ENEMY, &second->transform(), [&](engine::GameObject*) { ++calls; });
        // With 1, the two spawns are caught at different stages, since the one by key has to look
        // up its location first. With 0, no frame at all passes between the requests and the loss
        // of the parents.
        Tick(framesBefore);
        engine::Destroy(first);
        engine::Destroy(second);
        Tick(4);
        // A lost parent is not a load failure. The callback isn't run, not even with a null
        // object, and nothing is logged.
        EXPECT_EQ(calls, 0);
        EXPECT_TRUE(logs.empty());
        EXPECT_EQ(ErrorsContaining("Failed loading prefab reference"), 0);
    }
}

class SpriteLoaderTest : public AddressableContentTest {
protected:
    // Makes an inactive object with a renderer and one of two components: the sprite loader when a
    // key is given, otherwise the lifecycle handler. The test decides when it is first enabled.
    engine::GameObject* MakeSprite(const char* name, int order, const char* key = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name);
        // Switched off before the components are added, so that their enabling waits until the
        // order, size and reference are set. Otherwise the handler could note an order other than
        // the one asked for.
        go->SetActive(false);
        auto* renderer = go->AddComponent<engine::SpriteRenderer>();
        renderer->SetSortingOrder(order);
        // A size unlike the one a loaded sprite brings, so a test can see that the load replaces
        // it.
        renderer->SetSize({3.0f, 3.0f});
        if (key != nullptr)
            go->AddComponent<AddressableSpriteLoader>()->spriteReference = engine::AssetReference(key);
        else
            go->AddComponent<RendererLifecycleHandler>();
        return go;
    }
};

TEST_F(SpriteLoaderTest, ARendererGetsItsFirstSortingOrderBackAtEveryEnabling) {
    engine::GameObject* go = MakeSprite("Eye", 7);
    auto* renderer = go->GetComponent<engine::SpriteRenderer>();
    go->SetActive(true);
    EXPECT_TRUE(renderer->enabled());
    // Changed on the renderer behind the handler's back. The next enabling must drop 42 and return
    // to the 7 it found first.
    renderer->SetSortingOrder(42);
    go->SetActive(false);
    EXPECT_FALSE(renderer->enabled());
    go->SetActive(true);
    EXPECT_EQ(renderer->sortingOrder(), 7);
    EXPECT_TRUE(renderer->enabled());

    auto* handler = go->GetComponent<RendererLifecycleHandler>();
    // Disabling hides the renderer, and with this flag off enabling no longer shows it again.
    handler->ShowOnEnabled = false;
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FALSE(renderer->enabled());
}

TEST_F(SpriteLoaderTest, AnOrderItsOwnerGivesIsGivenBackAtEveryEnablingWhicheverEnablesFirst) {
    engine::GameObject* go = MakeSprite("Eye", 7);
    auto* renderer = go->GetComponent<engine::SpriteRenderer>();
    auto* handler = go->GetComponent<RendererLifecycleHandler>();
    // Given before the handler has ever enabled (its owner enables first).
    handler->SetOrderInLayer(-3);
    EXPECT_EQ(renderer->sortingOrder(), -3);
    go->SetActive(true);
    EXPECT_EQ(renderer->sortingOrder(), -3) << "not the order it found, 7";
    // Given while it is enabled (it enabled first), then the order changed by code.
    handler->SetOrderInLayer(5);
    EXPECT_EQ(renderer->sortingOrder(), 5);
    // Set directly on the renderer, so it lasts only until the next enabling. The 5 given through
    // the handler is the order that is kept.
    renderer->SetSortingOrder(42);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(renderer->sortingOrder(), 5);
}

TEST_F(SpriteLoaderTest, TheSpriteArrivesOnALaterFrameAndAgainAtOnceWhenReEnabled) {
    engine::GameObject* go = MakeSprite("Heart", 2, HEART);
    auto* renderer = go->GetComponent<engine::SpriteRenderer>();
    go->SetActive(true);
    EXPECT_TRUE(renderer->sprite().empty());
    Tick();
    EXPECT_EQ(renderer->sprite(), HEART);
    EXPECT_EQ(renderer->size(), engine::Vec2(0.0f, 0.0f)); // its own size at 100 pixels per unit
    EXPECT_EQ(renderer->pivot(), engine::Vec2(0.5f, 0.5f));

    // Emptied so that the check after re-enabling can't pass on the name left from the first load.
    renderer->SetSprite("");
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(renderer->sprite(), HEART); // the reference's load is done: no new wait
}

TEST_F(SpriteLoaderTest, AFailedSpriteLoadIsAnErrorWhateverTheDebugSwitch) {
    engine::GameObject* go = MakeSprite("Broken", 1, GONE_SPRITE);
    go->SetActive(true);
    Tick();
    EXPECT_EQ(ErrorsContaining("Sprite load failed."), 1);
    // MakeSprite sets no sprite, so an empty name shows that the failed load put nothing in its
    // place.
    EXPECT_TRUE(go->GetComponent<engine::SpriteRenderer>()->sprite().empty());
}

TEST_F(SpriteLoaderTest, ALoaderDestroyedBeforeItsSpriteArrivesIsLeftAlone) {
    engine::GameObject* go = MakeSprite("Short-lived", 1, HEART);
    go->SetActive(true);
    // Destroyed in the same frame it was enabled, while its load is still pending. The two frames
    // that follow give the load time to finish with its loader already gone.
    engine::Destroy(go);
    Tick(2);
    EXPECT_TRUE(logs.empty());
}

} // namespace
} // namespace game
