/*
 * Checks the lookup of texts by key, the components that write them to a text element, the timed
 * reveal and the language files the game ships. LocalizationTest swaps in two small language files
 * and pins the device language, while ShippedLanguagesTest keeps the roots of the base fixture and
 * reads the real English and French. Fakes with plain fields stand in for the text elements, so a
 * result can be read directly. Translations appear after a tick, because a component fetches its
 * text in its start step.
 */
#include "FrameTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DeviceLanguage.h"
#include "frame/core/LoadException.h"
#include "frame/records/JsonResourceLoader.h"
#include "frame/text/GenericLocalizedText.h"
#include "frame/text/LocalizationManager.h"
#include "frame/text/LocalizedText.h"
#include "frame/text/TextReveal.h"

#include <cctype>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace game {
namespace {

using testing::FrameTest;

// A stand-in text element.
class FakeText : public engine::Component {
public:
    std::string value = "authored";
};

class FakeLocalizedText : public GenericLocalizedText<FakeText> {
public:
    // The guard lets a call pass while no element has been found.
    void SetRawText(const std::string& rawText) override {
        if (text != nullptr)
            text->value = rawText;
    }
};

class LocalizationTest : public FrameTest {
protected:
    void SetUp() override {
        // The base set-up must come first: it saves the roots that UseOwnContent then replaces.
        FrameTest::SetUp();
        content = UseOwnContent();
        // The entries are picked for their edge cases: WORLD differs in case from the keys asked
        // for, Again is a prefix of Again2, EmptyOne has a usable Android variant, and the variant
        // of KeepMe is the word "Android" itself.
        WriteFile(content / "Languages/English.json", R"({"name": "English", "texts": {
            "Hello": "Hello", "WORLD": "world", "Level": "Level", "Again": "again", "Again2": "second",
            "EmptyOne": "", "EmptyOneAndroid": "on the phone", "KeepMe": "", "KeepMeAndroid": "Android",
            "Menu": "Menu"}})");
        WriteFile(content / "Languages/French.json", R"({"name": "Français", "texts": {
            "Hello": "Bonjour", "World": "monde"}})");
        engine::DeviceLanguage::SetOverride("en");
    }
    void TearDown() override {
        // The override is not part of the fixture's state, so it is cleared here or it would carry
        // over into the next test.
        engine::DeviceLanguage::SetOverride(std::nullopt);
        FrameTest::TearDown();
    }
    std::filesystem::path content;
};

TEST_F(LocalizationTest, KeysMatchWhateverTheirCase) {
    auto& localization = LocalizationManager::Instance();
    EXPECT_EQ(localization.GetText("hello"), "Hello");
    EXPECT_EQ(localization.GetText("World"), "world") << "a key in capitals in the file";
    // FindKey gives back the spelling used in the file, not the one asked for.
    EXPECT_EQ(localization.FindKey("world"), std::optional<std::string>("WORLD"));
    EXPECT_EQ(localization.FindKey("Nothing"), std::nullopt);
    EXPECT_EQ(localization.GetText("Again"), "again") << "the first key matching, not a longer one";
}

// A space is added before a part once the result holds something, even if that part is missing.
// "Hello_Missing_World" becomes "Hello", a space, nothing, a space, "world". "Missing_World" has
// nothing before its second part and so gets no space, while "Hello_" ends in an empty part and
// keeps its trailing space.
TEST_F(LocalizationTest, PartsJoinWithOneSpaceEachAndMissingPartsStayEmpty) {
    auto& localization = LocalizationManager::Instance();
    EXPECT_EQ(localization.GetText("Hello_World"), "Hello world");
    EXPECT_EQ(localization.GetText("Hello_Missing_World"), "Hello  world")
        << "two spaces at the missing part";
    EXPECT_EQ(localization.GetText("Missing_World"), "world") << "no leading space";
    EXPECT_EQ(localization.GetText("Missing"), "");
    EXPECT_EQ(localization.GetText("Hello_"), "Hello ");
}

TEST_F(LocalizationTest, StartsInTheDeviceLanguageWhenSupportedAndSwitches) {
    engine::DeviceLanguage::SetOverride("fr");
    // The device language counts when the game starts, so each new override needs a restart to
    // take effect.
    Restart();
    EXPECT_EQ(LocalizationManager::Instance().Language(), SystemLanguage::French);
    EXPECT_EQ(LocalizationManager::Instance().GetText("Hello_World"), "Bonjour monde");

    engine::DeviceLanguage::SetOverride("de");
    Restart();
    EXPECT_EQ(LocalizationManager::Instance().Language(), SystemLanguage::English) << "unsupported: English";
    LocalizationManager::Instance().SetLanguage(SystemLanguage::French);
    EXPECT_EQ(LocalizationManager::Instance().GetText("hello"), "Bonjour");
    // The cast makes a value the manager has no language for, which must raise an exception and
    // not fall back silently.
    EXPECT_THROW(LocalizationManager::Instance().SetLanguage(static_cast<SystemLanguage>(6)), LoadException);
}

TEST_F(LocalizationTest, ComponentsTranslateWithTheirKeyOrTheirObjectsName) {
    engine::GameObject* named = engine::GameObject::Create("Hello");
    named->AddComponent<FakeText>();
    auto* byName = named->AddComponent<FakeLocalizedText>();

    engine::GameObject* parent = engine::GameObject::Create("Parent");
    engine::GameObject* child = engine::GameObject::Create("Label", &parent->transform());
    auto* childText = child->AddComponent<FakeText>();
    auto* byKey = parent->AddComponent<FakeLocalizedText>();
    byKey->textKey = "Hello_World";

    byName->SetText("Menu");
    EXPECT_FALSE(byName->IsReady()) << "before its start step it only stores the key";
    EXPECT_EQ(named->GetComponent<FakeText>()->value, "authored");
    // Without this reset the start step would translate the stored "Menu" and the object's name
    // would go untested.
    byName->textKey.reset();

    engine->Tick(1.0f / 60.0f);
    EXPECT_EQ(named->GetComponent<FakeText>()->value, "Hello");
    EXPECT_EQ(childText->value, "Hello world") << "the element may be a child";
    EXPECT_EQ(byKey->GetTextElement(), childText);

    byKey->SetText("EmptyOne");
    EXPECT_EQ(childText->value, "on the phone") << "an empty text takes the platform variant";
    // This has to follow a visible text. On an empty element, keeping the text and clearing it
    // would look the same.
    byKey->SetText("KeepMe");
    EXPECT_EQ(childText->value, "on the phone") << "a variant reading \"Android\" keeps the text";
    byKey->SetText("NoSuchKey");
    EXPECT_EQ(childText->value, "") << "no text and no variant empties it";
}

TEST_F(LocalizationTest, LocalizedTextSetsAnInterfaceText) {
    engine::GameObject* object = engine::GameObject::Create("Hello");
    auto* text = object->AddComponent<engine::Text>();
    object->AddComponent<LocalizedText>();
    engine->Tick(1.0f / 60.0f);
    EXPECT_EQ(text->text(), "Hello");
}

// A rich text stand-in that records what the reveal did.
struct FakeRevealable : IRevealableText {
    int characters = 0;
    // Starts at -1, which no reveal sets, so a 0 proves that the reveal itself hid the characters.
    int visible = -1;
    float alpha = 1.0f;
    int refreshes = 0;
    int GetCharacterCount() const override { return characters; }
    void SetMaxVisibleCharacters(int count) override { visible = count; }
    void Refresh() override { ++refreshes; }
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
};

// A routine needs a component to run on; this one adds nothing of its own.
class RevealHost : public engine::Component {};

TEST_F(LocalizationTest, RevealShowsOneMoreCharacterPerStepThenCallsBack) {
    auto* host = engine::GameObject::Create("Bubble")->AddComponent<RevealHost>();
    FakeRevealable text;
    text.characters = 3;
    text.alpha = 0.0f; // hidden by SetText(key, true)
    int done = 0;
    host->StartRoutine(TextReveal::Reveal(text, [&] { ++done; }));
    // StartRoutine runs up to the first wait straight away, so the count is already 0 before any
    // tick.
    EXPECT_EQ(text.visible, 0);
    EXPECT_EQ(text.alpha, 0.0f) << "still hidden before the first wait ends";
    std::vector<int> seen;
    // At 60 frames a second a frame (1/60 s) is longer than the 0.01 s step: one character per frame.
    for (int frame = 0; frame < 6 && done == 0; ++frame) {
        engine->Tick(1.0f / 60.0f);
        seen.push_back(text.visible);
        EXPECT_EQ(text.alpha, 1.0f);
    }
    // Each of the three characters takes a tick. The fourth tick ends the wait after the last one
    // and calls back, hence the second 3.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 3}));
    EXPECT_EQ(done, 1);

    // At 1000 frames a second the 0.01 s step rules: one character per ten frames.
    text.visible = -1;
    done = 0;
    host->StartRoutine(TextReveal::Reveal(text, [&] { ++done; }));
    int frames = 0;
    // The limit of 200 makes a reveal that never ends fail the test instead of hanging it.
    while (done == 0 && frames < 200) {
        engine->Tick(0.001f);
        ++frames;
    }
    EXPECT_EQ(done, 1);
    // Three characters and the closing wait make four waits of 0.01 s, about 40 frames of 0.001 s.
    // The range leaves room for float rounding and for up to one extra frame per wait.
    EXPECT_GE(frames, 39);
    EXPECT_LE(frames, 44);
}

TEST_F(LocalizationTest, RevealOfAnEmptyTextCallsBackAtOnce) {
    auto* host = engine::GameObject::Create("Bubble")->AddComponent<RevealHost>();
    FakeRevealable text;
    int done = 0;
    host->StartRoutine(TextReveal::Reveal(text, [&] { ++done; }));
    // With no characters there is nothing to wait for, so the callback comes from inside
    // StartRoutine, without a tick.
    EXPECT_EQ(done, 1);
    text.characters = 5;
    text.alpha = 0.0f;
    // RevealAll is a plain call, not a routine: the count, the alpha and the callback are all done
    // when it returns.
    TextReveal::RevealAll(text, [&] { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_EQ(text.visible, 5);
    EXPECT_EQ(text.alpha, 1.0f);
}

class ShippedLanguagesTest : public FrameTest {};

TEST_F(ShippedLanguagesTest, EnglishAndFrenchHoldTheSameNonEmptyKeys) {
    auto keysOf = [](const std::string& language) {
        LocalizedTexts texts = JsonResourceLoader::Instance().GetLanguage(language);
        std::set<std::string> keys;
        for (const auto& [key, text] : texts.Texts) {
            EXPECT_FALSE(text.empty()) << language << " " << key;
            // The entries are walked one by one because a failed insert is what exposes a key
            // listed twice; comparing the finished sets would hide it.
            EXPECT_TRUE(keys.insert(key).second) << language << " lists " << key << " twice";
        }
        return keys;
    };
    std::set<std::string> english = keysOf("English");
    EXPECT_EQ(english, keysOf("French"));
    for (const char* key : {"ComingSoon", "GamesPlatformNotAvailable"})
        EXPECT_TRUE(english.count(key)) << key;
}

// French sets ! ? : ; off with a space that never breaks, so a mark never starts a line alone.
TEST_F(ShippedLanguagesTest, FrenchSetsItsHighMarksOffWithANoBreakSpace) {
    LocalizedTexts texts = JsonResourceLoader::Instance().GetLanguage("French");
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(texts.Texts.empty());
    for (const auto& [key, text] : texts.Texts)
        for (const char* mark : {" !", " ?", " :", " ;"})
            EXPECT_EQ(text.find(mark), std::string::npos) << key << ": \"" << text << "\"";
}

// The French texts name the calibration with one word, the one its screen uses.
TEST_F(ShippedLanguagesTest, FrenchNamesTheCalibrationWithOneWordThroughout) {
    LocalizedTexts texts = JsonResourceLoader::Instance().GetLanguage("French");
    int named = 0;
    for (const auto& [key, text] : texts.Texts) {
        std::string lower = text;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(lower.find("calibration"), std::string::npos) << key << ": \"" << text << "\"";
        // Adds one per text that holds the word, however often it occurs there.
        named += lower.find("calibrage") != std::string::npos;
    }
    // Guards against a pass when neither word appears in the texts at all.
    EXPECT_GT(named, 0) << "the word is \"calibrage\"";
}

// "à" stays with the number after it ("de 0 à 1000"): a number never starts a line alone.
TEST_F(ShippedLanguagesTest, FrenchKeepsANumberOnTheLineOfTheWordBeforeIt) {
    LocalizedTexts texts = JsonResourceLoader::Instance().GetLanguage("French");
    for (const auto& [key, text] : texts.Texts)
        for (size_t at = text.find("à "); at != std::string::npos; at = text.find("à ", at + 1)) {
            // Offsets are in bytes and "à" takes two in UTF-8, so the pattern is three long. In
            // "de 0 à 1000" it is found at 5 and next is 8, the "1", which would fail. The size
            // check covers a text that ends right after the space.
            const size_t next = at + std::string("à ").size();
            EXPECT_FALSE(next < text.size() && std::isdigit(static_cast<unsigned char>(text[next])))
                << key << ": \"" << text << "\"";
        }
}

} // namespace
} // namespace game
