/*
 * Exercises asset requests made by key or by label against a small catalogue in a temporary
 * folder. A request hands back a shared operation at once; the next engine tick completes it,
 * fills in its asset, locations, instance or error, and runs its callbacks. The fixture puts the
 * roots, the files and one template in place before the engine fixture starts, and restores the
 * roots afterwards. The last tests leave that fixture and look at the catalogue parser and at an
 * engine without the system.
 */
#include "engine/assets/Addressables.h"

#include "engine/assets/AssetReference.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/TestEngine.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Each entry serves a case: a template that is registered and one that is not, a sprite with a
// file and one without, and "UI/Dot" twice to show which entry wins. An entry without a path
// resolves under its own key.
const char* CATALOG = R"({
  "locations": [
    {"key": "Marks/Box.prefab", "kind": "Template", "path": "AddressablesTest/Box", "labels": ["loadedWithLocationKey", "marks"]},
    {"key": "UI/Dot", "kind": "Sprite", "labels": ["loadedWithLocationKey"]},
    {"key": "Notes", "kind": "Text", "path": "Texts/Notes"},
    {"key": "Marks/Ghost.prefab", "kind": "Template", "path": "AddressablesTest/NeverRegistered", "labels": ["marks"]},
    {"key": "UI/Missing", "kind": "Sprite"},
    {"key": "UI/Dot", "kind": "Text", "path": "Texts/Notes"}
  ]
})";

class AddressablesTest : public game::testing::EngineFixture {
protected:
    // Asks the engine fixture for the Addressables system; without it the requests throw, as the
    // last test shows.
    AddressablesTest() : EngineFixture({.addressables = true}) {}

    // The roots, files and template come before the base SetUp, so the catalogue can be found
    // however early the system reads it.
    void SetUp() override {
        savedRoots = Resources::Roots();
        Resources::SetRoots({root});
        Write("AddressablesCatalog.json", CATALOG);
        Write("UI/Dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>)");
        Write("Texts/Notes.json", R"({"hello": 1})");
        // The offset (3, 4) lets the instancing test see that the template's own position is
        // overridden, and the child "Lid" shows that the whole tree is built.
        Templates::Instance().Register("AddressablesTest/Box", [](Transform* parent) {
            GameObject* box = GameObject::Create("Box", parent);
            box->transform().SetLocalPosition({3.0f, 4.0f, 0.0f});
            GameObject::Create("Lid", &box->transform());
            return box;
        });
        EngineFixture::SetUp();
    }

    // The base goes first, so the engine is torn down while the roots still point at the temporary
    // folder.
    void TearDown() override {
        EngineFixture::TearDown();
        Resources::SetRoots(savedRoots);
    }

    void Write(const std::string& relative, const std::string& text) { folder.Write(relative, text); }

    // Must stay above `root`, which refers into it: members are initialised in the order of their
    // declaration.
    game::testing::TempDataFolder folder{"addressables", game::testing::TempDataFolder::Kind::Plain};
    const std::filesystem::path& root = folder.root();

private:
    std::vector<std::filesystem::path> savedRoots;
};

TEST_F(AddressablesTest, AnAssetLoadCompletesOnTheNextFrameAndRunsItsCallbacksThen) {
    auto op = Addressables::LoadAssetAsync("Marks/Box.prefab");
    int calls = 0;
    op->Completed([&](AddressableOperation& done) {
        ++calls;
        // The callback gets the very operation the caller holds, not a copy.
        EXPECT_EQ(&done, op.get());
    });
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(calls, 0);

    Tick();
    ASSERT_TRUE(op->isDone());
    EXPECT_TRUE(op->succeeded());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(op->asset().kind, AddressableKind::Template);
    // Compares pointers: the asset refers to the registry's own entry.
    EXPECT_EQ(op->asset().templ, Templates::Instance().Find("AddressablesTest/Box"));

    // Once done, a new callback runs at once, and the old one never again.
    int late = 0;
    op->Completed([&](AddressableOperation&) { ++late; });
    EXPECT_EQ(late, 1);
    Tick();
    EXPECT_EQ(calls, 1);
}

TEST_F(AddressablesTest, ARequestMadeByACompletionCallbackWaitsForTheFollowingFrame) {
    std::shared_ptr<AddressableOperation> second;
    // The first operation is not kept here, yet its callback runs, so a pending request does not
    // depend on its caller holding it.
    Addressables::LoadAssetAsync("Notes")->Completed(
        [&](AddressableOperation&) { second = Addressables::LoadAssetAsync("UI/Dot"); });
    Tick();
    ASSERT_TRUE(second);
    // A request added while the tick is completing others must not join that same pass, otherwise
    // a chain of callbacks could load everything within one frame.
    EXPECT_FALSE(second->isDone());
    Tick();
    EXPECT_TRUE(second->succeeded());
    EXPECT_EQ(second->asset().kind, AddressableKind::Sprite);
    EXPECT_EQ(second->asset().path, "UI/Dot");
}

TEST_F(AddressablesTest, SpritesAndTextsResolveThroughTheirPaths) {
    auto text = Addressables::LoadAssetAsync("Notes");
    auto sprite = Addressables::LoadAssetAsync("UI/Dot");
    Tick();
    ASSERT_TRUE(text->succeeded());
    EXPECT_EQ(text->asset().path, "Texts/Notes");
    // The text arrives as the file's raw characters, not as parsed JSON.
    EXPECT_EQ(text->asset().text, R"({"hello": 1})");
    // The first of two entries with one key wins.
    ASSERT_TRUE(sprite->succeeded());
    EXPECT_EQ(sprite->asset().kind, AddressableKind::Sprite);
}

TEST_F(AddressablesTest, FailuresSayWhatIsMissing) {
    struct Case {
        const char* key;
        const char* cause;
    };
    // Three stages of failure: the key has no catalogue entry, the entry names an unregistered
    // template, and the entry names a sprite with no file.
    const Case cases[] = {
        {"Nowhere", "no location \"Nowhere\""},
        {"Marks/Ghost.prefab", "no template registered under \"AddressablesTest/NeverRegistered\""},
        {"UI/Missing", "no sprite resource \"UI/Missing\""},
    };
    for (const Case& c : cases) {
        auto op = Addressables::LoadAssetAsync(c.key);
        bool called = false;
        // Callbacks run for failed requests as well, so a caller waiting on one is not left
        // hanging.
        op->Completed([&](AddressableOperation&) { called = true; });
        Tick();
        EXPECT_TRUE(called) << c.key;
        EXPECT_EQ(op->status(), AddressableStatus::Failed) << c.key;
        EXPECT_NE(op->error().find(c.cause), std::string::npos) << c.key << ": " << op->error();
    }
}

TEST_F(AddressablesTest, ALabelGivesItsLocationsInCatalogueOrder) {
    auto op = Addressables::LoadResourceLocationsAsync("marks");
    auto none = Addressables::LoadResourceLocationsAsync("nobodyHasThis");
    Tick();
    ASSERT_TRUE(op->succeeded());
    // Listing a label does not check its targets: the ghost entry is returned although loading it
    // fails.
    ASSERT_EQ(op->locations().size(), 2u);
    EXPECT_EQ(op->locations()[0].primaryKey, "Marks/Box.prefab");
    EXPECT_EQ(op->locations()[0].internalId, "AddressablesTest/Box");
    EXPECT_EQ(op->locations()[1].primaryKey, "Marks/Ghost.prefab");
    // A label nobody carries is a success with an empty list, unlike an unknown key.
    EXPECT_TRUE(none->succeeded());
    EXPECT_TRUE(none->locations().empty());
}

TEST_F(AddressablesTest, AnInstanceIsBuiltUnderItsParentAtTheWorldOriginOnTheNextFrame) {
    GameObject* holder = GameObject::Create("Holder");
    // The holder is moved and turned so that a local pose of zero would differ from a world pose
    // of zero. The box must end at the world origin, unrotated, and still be the holder's child.
    holder->transform().SetPosition({10.0f, -2.0f, 0.0f});
    holder->transform().SetEulerAngles({0.0f, 0.0f, 30.0f});
    auto op = Addressables::InstantiateAsync("Marks/Box.prefab", &holder->transform());
    // Nothing is built at the time of the call.
    EXPECT_EQ(holder->transform().childCount(), 0u);
    Tick();
    ASSERT_TRUE(op->succeeded());
    GameObject* box = op->instance();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->transform().parent(), &holder->transform());
    EXPECT_NEAR(box->transform().position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(box->transform().position().y, 0.0f, 1e-5f);
    EXPECT_NEAR(box->transform().eulerAngles().z, 0.0f, 1e-4f);
    EXPECT_NE(box->transform().Find("Lid"), nullptr);

    // The first release accepts the object and the second reports false, even before the tick in
    // which the operation's pointer becomes null.
    EXPECT_TRUE(Addressables::ReleaseInstance(box));
    EXPECT_FALSE(Addressables::ReleaseInstance(box)); // already going
    Tick();
    EXPECT_EQ(op->instance(), nullptr);
}

TEST_F(AddressablesTest, AnInstanceWhoseParentDiedMeanwhileFailsInsteadOfLandingElsewhere) {
    GameObject* holder = GameObject::Create("Holder");
    auto op = Addressables::InstantiateAsync("Marks/Box.prefab", &holder->transform());
    // The parent goes between the request and the tick that would build the box.
    Destroy(holder);
    Tick();
    EXPECT_EQ(op->status(), AddressableStatus::Failed);
    EXPECT_EQ(op->instance(), nullptr);
    // No box may turn up anywhere in the scene, not even without a parent.
    EXPECT_EQ(GameObject::Find("Box"), nullptr);
}

TEST_F(AddressablesTest, OnlyTemplatesCanBeInstantiated) {
    // "Notes" is in the catalogue as a text, so the failure comes from its kind and not from a
    // missing key.
    auto op = Addressables::InstantiateAsync("Notes");
    Tick();
    EXPECT_EQ(op->status(), AddressableStatus::Failed);
    EXPECT_NE(op->error().find("not a template"), std::string::npos);
}

TEST_F(AddressablesTest, AReleasedRequestRunsNoCallback) {
    auto op = Addressables::LoadAssetAsync("Notes");
    bool called = false;
    op->Completed([&](AddressableOperation&) { called = true; });
    // Released before the tick that would have completed it. The test's own pointer keeps the
    // operation object alive, but it is no longer valid.
    Addressables::Release(op);
    Tick();
    EXPECT_FALSE(called);
    EXPECT_FALSE(op->IsValid());
}

TEST_F(AddressablesTest, AReferenceKeepsItsOwnLoadUntilReleased) {
    AssetReference dot("UI/Dot");
    EXPECT_TRUE(dot.RuntimeKeyIsValid());
    EXPECT_FALSE(AssetReference().RuntimeKeyIsValid());
    EXPECT_EQ(dot.ToString(), "[UI/Dot]");
    EXPECT_EQ(dot.OperationHandle(), nullptr);
    auto first = dot.LoadAssetAsync();
    // While a load is held, asking again gives the same operation instead of starting another.
    EXPECT_EQ(dot.LoadAssetAsync(), first);
    Tick();
    EXPECT_TRUE(dot.OperationHandle()->succeeded());
    // Releasing clears the reference's handle and also invalidates the operation for others who
    // still hold it.
    dot.ReleaseAsset();
    EXPECT_EQ(dot.OperationHandle(), nullptr);
    EXPECT_FALSE(first->IsValid());
}

TEST_F(AddressablesTest, AnUnreadableCatalogueFailsEveryRequestWithItsReason) {
    Write("AddressablesCatalog.json", R"({"locations": [{"kind": "Template"}]})");
    // A second engine gets its own Addressables after the catalogue was overwritten. The requests
    // that follow are completed by this engine's tick, so the newest system serves the static
    // calls.
    Engine other;
    other.AddSystem(std::make_unique<Addressables>());
    auto byKey = Addressables::LoadAssetAsync("Marks/Box.prefab");
    auto byLabel = Addressables::LoadResourceLocationsAsync("marks");
    other.Tick(FRAME);
    EXPECT_EQ(byKey->status(), AddressableStatus::Failed);
    EXPECT_EQ(byLabel->status(), AddressableStatus::Failed);
    // The parse error does not escape when the system is added. It is kept and becomes the error
    // of the requests.
    EXPECT_NE(byKey->error().find("AddressablesCatalog: location 0 has no \"key\""), std::string::npos)
        << byKey->error();
}

TEST(AddressablesCatalogTest, BadEntriesAreNamedByTheirIndex) {
    EXPECT_THROW(AddressablesCatalog::Parse("{", "cat"), std::runtime_error);
    try {
        // Entries are counted from 0, so the bad second entry is location 1.
        AddressablesCatalog::Parse(R"({"locations": [{"key": "a", "kind": "Template"},
                                     {"key": "b", "kind": "Sound"}]})",
                                   "cat");
        FAIL() << "an unknown kind must not load";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "cat: location 1 has the unknown kind \"Sound\"");
    }
    auto catalog = AddressablesCatalog::Parse(R"({"locations": [{"key": "a", "kind": "Text"}]})", "cat");
    ASSERT_NE(catalog.Find("a"), nullptr);
    // Without a path the key itself becomes the internal id, and the lookup below is
    // case-sensitive.
    EXPECT_EQ(catalog.Find("a")->internalId, "a");
    EXPECT_EQ(catalog.Find("A"), nullptr);
}

TEST(AddressablesWithoutSystemTest, RequestsNeedTheSystem) {
    game::testing::TestEngine engine;
    EXPECT_EQ(Addressables::Find(), nullptr);
    // A missing system is a programming error: it throws at the call instead of giving a failed
    // operation.
    EXPECT_THROW(Addressables::LoadAssetAsync("anything"), std::logic_error);
}

} // namespace
} // namespace engine
