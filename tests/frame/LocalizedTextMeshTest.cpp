/*
 * Runs localized rich texts and input fields in a live engine and checks what ends up on the
 * element: the text, its alpha, the number of visible characters and the measured size. A mesh has
 * its element and first translation after one tick, so most tests tick before they read anything.
 * Reveals are then followed tick by tick, with callbacks collected in counters or lists to show
 * their number and order.
 */
#include "frame/text/LocalizedTextMesh.h"

#include "FrameTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "frame/text/LocalizedInputField.h"
#include "frame/text/TextMeshHelper.h"
#include "frame/text/TextUtils.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

using testing::FrameTest;

class LocalizedTextMeshTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        std::filesystem::path content = UseOwnContent();
        // Blank holds a single space, so it is not an empty text and does not ask for a platform
        // variant.
        WriteFile(content / "Languages/English.json", R"({"name": "English", "texts": {
            "Greeting": "Hello", "Other": "Bye", "Tagged": "<color=#FF0000>Hi</color>!",
            "PhoneOnly": "", "PhoneOnlyAndroid": "tap", "Placeholder": "Your mail", "Blank": " "}})");
        engine::DeviceLanguage::SetOverride("en");
    }
    void TearDown() override {
        engine::DeviceLanguage::SetOverride(std::nullopt);
        FrameTest::TearDown();
    }
    // The name doubles as the text key as long as textKey is unset. The returned mesh still needs
    // a Tick before its element can be used.
    LocalizedTextMesh* MakeMesh(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::RichText>();
        return go->AddComponent<LocalizedTextMesh>();
    }
    void Tick() { engine->Tick(1.0f / 60.0f); }
};

TEST_F(LocalizedTextMeshTest, AHiddenTextIsRevealedOneCharacterPerFrameThenCallsBack) {
    LocalizedTextMesh* mesh = MakeMesh("Greeting");
    Tick();
    engine::RichText* text = mesh->GetTextElement();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Hello") << "the object's name is the key";
    EXPECT_EQ(text->alpha(), 1.0f);

    mesh->SetText("Tagged", true);
    EXPECT_EQ(text->text(), "<color=#FF0000>Hi</color>!");
    EXPECT_EQ(text->alpha(), 0.0f) << "hidden until revealed";
    int done = 0;
    mesh->RevealText([&] { ++done; });
    EXPECT_EQ(text->maxVisibleCharacters(), 0);
    EXPECT_EQ(text->alpha(), 0.0f);
    std::vector<int> visible;
    for (int i = 0; i < 6; ++i) {
        Tick();
        visible.push_back(text->maxVisibleCharacters());
        EXPECT_EQ(text->alpha(), 1.0f);
    }
    // The raw string is 26 characters long, but its two tags take 23 of them and are not counted,
    // which leaves "Hi!". The ticks beyond the third show that the count stays there.
    EXPECT_EQ(visible, (std::vector<int>{1, 2, 3, 3, 3, 3})) << "three characters once the tags are out";
    EXPECT_EQ(done, 1);
}

TEST_F(LocalizedTextMeshTest, DisplayWholeMessageEndsTheRevealAtOnceAndANewRevealReplacesTheOld) {
    LocalizedTextMesh* mesh = MakeMesh("Greeting");
    Tick();
    engine::RichText* text = mesh->GetTextElement();
    std::vector<std::string> done;
    mesh->SetText("Greeting", true);
    mesh->RevealText([&] { done.push_back("first"); });
    Tick();
    // Starts while the first reveal is still running. The old one is dropped together with its
    // callback, so "first" must not appear in the list.
    mesh->RevealText([&] { done.push_back("second"); });
    Tick();
    // The count went back to 0 and one tick has passed. Had the old reveal gone on, it would be 2.
    EXPECT_EQ(text->maxVisibleCharacters(), 1) << "the new reveal starts over";
    // Shows all five characters of "Hello" and calls the pending callback within the call, with no
    // tick in between.
    mesh->DisplayWholeMessage();
    EXPECT_EQ(text->maxVisibleCharacters(), 5);
    EXPECT_EQ(text->alpha(), 1.0f);
    EXPECT_EQ(done, (std::vector<std::string>{"second"}));
    // Ten ticks are more than a reveal of five characters needs, so one that had survived would
    // have called back a second time by now.
    for (int i = 0; i < 10; ++i)
        Tick();
    EXPECT_EQ(done, (std::vector<std::string>{"second"})) << "neither reveal runs on";
    EXPECT_EQ(text->maxVisibleCharacters(), 5);

    // Hidden by hand to show that RevealAllText restores the alpha itself, with no reveal running.
    text->SetAlpha(0.0f);
    mesh->RevealAllText([&] { done.push_back("all"); });
    EXPECT_EQ(text->alpha(), 1.0f);
    EXPECT_EQ(done.back(), "all");
}

TEST_F(LocalizedTextMeshTest, OnlyTheOneArgumentSetTextFallsBackToThePlatformVariant) {
    LocalizedTextMesh* mesh = MakeMesh("Greeting");
    Tick();
    mesh->SetText("PhoneOnly");
    EXPECT_EQ(mesh->GetTextElement()->text(), "tap");
    // Passing false does not hide the text, yet it still selects the version without a fallback:
    // the element becomes empty although a variant exists. The key is stored all the same.
    mesh->SetText("PhoneOnly", false);
    EXPECT_EQ(mesh->GetTextElement()->text(), "");
    EXPECT_EQ(mesh->textKey, std::optional<std::string>("PhoneOnly"));
}

TEST_F(LocalizedTextMeshTest, TextBoxSizeShowsEveryCharacterAndIsNegativeForNothingDrawn) {
    LocalizedTextMesh* mesh = MakeMesh("Greeting");
    Tick();
    engine::RichText* text = mesh->GetTextElement();
    // Limits the text first, because measuring has a side effect: it lifts the limit and leaves it
    // lifted.
    text->SetMaxVisibleCharacters(2);
    engine::Vec2 size = mesh->GetTextBoxSize();
    EXPECT_EQ(text->maxVisibleCharacters(), engine::RichText::ALL_CHARACTERS);
    EXPECT_GT(size.x, 0.0f);
    EXPECT_GT(size.y, 0.0f);
    mesh->SetText("Other");
    EXPECT_LT(mesh->GetTextBoxSize().x, size.x) << "measured again after a change";
    mesh->SetText("Blank");
    // The negative height is the sign for "nothing drawn", so a caller has to test for it before
    // using the size in a layout.
    EXPECT_LT(mesh->GetTextBoxSize().y, 0.0f) << "a blank message draws nothing";
    EXPECT_EQ(TextMeshHelper::Instance().GetTextBoxSize(*text), mesh->GetTextBoxSize());
}

TEST_F(LocalizedTextMeshTest, WaitUntilReadyCallsBackOnceTheStartStepRan) {
    LocalizedTextMesh* mesh = MakeMesh("Greeting");
    LocalizedTextMesh* asleep = MakeMesh("Other");
    asleep->gameObject().SetActive(false); // never starts
    auto* bare = engine::GameObject::Create("Bubble")->AddComponent<LocalizedTextMesh>();
    std::vector<std::string> ready;
    // All three waits run on the active bare object, so the one for the sleeping text really is
    // polled and not merely asleep with its owner.
    bare->StartRoutine(mesh->WaitUntilReady([&] { ready.push_back(mesh->GetTextElement()->text()); }));
    bare->StartRoutine(asleep->WaitUntilReady([&] { ready.push_back("asleep"); }));
    bare->StartRoutine(bare->WaitUntilReady([&] { ready.push_back("bare"); }));
    EXPECT_TRUE(ready.empty()) << "nothing has started yet";
    Tick();
    // A text without an element also counts as ready after its start step, so its callback must
    // not assume that there is one.
    EXPECT_EQ(ready, (std::vector<std::string>{"Hello", "bare"}));
    EXPECT_TRUE(Logged("no rich text on Bubble")) << "a missing element is a content error";
    // The ticks after the destruction give the pending wait a chance to run against an object that
    // is gone; it has to end without calling back.
    engine::Destroy(&asleep->gameObject());
    Tick();
    asleep = nullptr;
    Tick();
    EXPECT_EQ(ready.size(), 2u) << "a destroyed text never calls back";
}

TEST_F(LocalizedTextMeshTest, ChangeOutlineChangesEveryTextSharingTheMaterial) {
    auto makeText = [](const char* name) {
        return engine::GameObject::Create(name)->AddComponent<engine::RichText>();
    };
    engine::RichText* score = makeText("Score");
    engine::RichText* combo = makeText("Combo");
    engine::RichText* plain = makeText("Plain");
    auto material = std::make_shared<engine::FontMaterial>();
    score->SetFontSharedMaterial(material);
    combo->SetFontSharedMaterial(material);
    // Hidden before the change, so that both cases are covered: an active text ends up active and
    // an inactive one is not switched on by the outline change.
    combo->gameObject().SetActive(false);

    const engine::Color outline = engine::Color::FromHex("#2E0A0F");
    TextUtils::ChangeOutline(*score, outline);
    // Combo was never passed in; it shows the colour because it holds the same material as score.
    EXPECT_EQ(combo->fontSharedMaterial()->GetColor("_OutlineColor"), outline);
    EXPECT_EQ(plain->fontSharedMaterial()->outlineColor(), engine::Color::Black())
        << "the default is untouched";
    EXPECT_TRUE(score->gameObject().activeSelf()) << "shown again";
    TextUtils::ChangeOutline(*combo, engine::Color::White());
    EXPECT_FALSE(combo->gameObject().activeSelf()) << "a hidden text stays hidden";
    EXPECT_EQ(score->fontSharedMaterial()->outlineColor(), engine::Color::White());
}

TEST_F(LocalizedTextMeshTest, LocalizedInputFieldTranslatesTheFieldsTextAndThePlaceholderItsOwn) {
    engine::GameObject* go = engine::GameObject::Create("MailInput");
    auto* field = go->AddComponent<engine::InputField>();
    engine::GameObject* holderObject = engine::GameObject::Create("Placeholder", &go->transform());
    auto* holder = holderObject->AddComponent<engine::RichText>();
    holderObject->AddComponent<LocalizedTextMesh>();
    engine::GameObject* shownObject = engine::GameObject::Create("Text", &go->transform());
    auto* shown = shownObject->AddComponent<engine::RichText>();
    field->SetTextComponent(shown);
    field->SetPlaceholder(holder);
    auto* localized = go->AddComponent<LocalizedInputField>();
    // Set explicitly because the object's name, MailInput, is not a key in the language file.
    localized->textKey = "Greeting";
    std::vector<std::string> changes;
    // Added before the first tick, so that the translation made in the start step is recorded as a
    // change too.
    field->onValueChanged().AddListener([&](const std::string& t) { changes.push_back(t); });

    Tick();
    EXPECT_EQ(localized->GetTextElement(), field);
    EXPECT_EQ(field->text(), "Hello");
    EXPECT_EQ(shown->text(), "Hello");
    EXPECT_EQ(holder->text(), "Your mail");
    EXPECT_FALSE(holder->enabled()) << "a field with a text hides its placeholder";

    localized->SetText("NoSuchKey");
    Tick();
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(holder->enabled()) << "the translated placeholder shows on an empty field";
    // Two entries exactly: translating the placeholder does not count as a change of the field.
    EXPECT_EQ(changes, (std::vector<std::string>{"Hello", ""}));
}

} // namespace
} // namespace game
