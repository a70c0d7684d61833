// The research edition's latency entry, played headless: a typed value shows Continue, which saves
// the valid ones as the calibrated latency and goes home, and shows the error for the rest, which
// editing hides again; a calibrated device skips the screen.

#include "engine/tween/Sequence.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "frame/widgets/AnimatedButton.h"
#include "frontend/calibration/CalibrationScenes.h"
#include "rhythm/calibration/LatencyInputManager.h"
#include "tests/support/FrontendRunFixture.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace game::frontendtest {
namespace {

class LatencyInputSceneTest : public FrontendTest {
public:
    nlohmann::json Settings() const {
        std::ifstream file(dataDir / "gameSettings_veltrane.json");
        return file.good() ? nlohmann::json::parse(file) : nlohmann::json::object();
    }

    static engine::InputField* Field() { return Find<engine::InputField>(); }

    static AnimatedButton* ContinueArm() {
        engine::GameObject* arm = FindObject("ContinueButton");
        return arm != nullptr ? arm->GetComponent<AnimatedButton>() : nullptr;
    }

    static bool ContinueOut() { return ArmOut("ContinueButton"); }

    static float ErrorScale() { return FindObject("LatencyInputError")->transform().localScale().x; }

    /// The screen with its door open, a valid value typed and Continue out.
    void OpenWithContinue() {
        Start(RESEARCH_ID, "LatencyInputScene", false);
        ASSERT_TRUE(RunUntil([] { return Field() != nullptr; }));
        // The door opens.
        Frames(60);
        EXPECT_FALSE(ContinueArm()->IsShown()) << "no Continue before a value";
        Field()->SetText("120");
        // 0.1 s after the edit.
        Frames(5);
        EXPECT_FALSE(ContinueArm()->IsShown());
        Frames(3);
        EXPECT_TRUE(ContinueArm()->IsShown());
        ASSERT_TRUE(RunUntil(ContinueOut, 60 * 3));
    }
};

TEST_F(LatencyInputSceneTest, AcceptedValuesAreSavedAndTheRestRefusedClearly) {
    struct Case {
        const char* text;
        float saved; // seconds, or -1 when refused
    };
    const std::vector<Case> cases{
        {"120", 0.12f},         {"0", 0.0f},     {" 85 ", 0.085f}, {"", -1.0f},
        {"abc", -1.0f},         {"12ms", -1.0f}, {"-5", -1.0f},    {"12.5", -1.0f},
        {"99999999999", -1.0f}, {"1500", -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        std::filesystem::remove_all(dataDir);
        OpenWithContinue();
        Field()->SetText(c.text);
        Frames(10);
        EXPECT_TRUE(ContinueArm()->IsShown()) << "Continue stays out whatever is typed after";
        ASSERT_TRUE(TapOn("LatencyInputContinueButton"));
        if (c.saved >= 0.0f) {
            ASSERT_TRUE(RunUntil([] { return ActiveScene() == "HomeScene"; }, 60 * 10)) << "not home";
            const nlohmann::json settings = Settings();
            EXPECT_FLOAT_EQ(settings.at("Latency").get<float>(), c.saved);
            EXPECT_TRUE(settings.at("IsCalibrated").get<bool>());
            EXPECT_TRUE(settings.at("IsFirstLaunch").get<bool>());
            EXPECT_EQ(settings.at("LastCalibrationVersion").get<int>(), 0);
            continue;
        }
        Frames(90);
        EXPECT_EQ(ActiveScene(), "LatencyInputScene");
        EXPECT_FLOAT_EQ(ErrorScale(), 1.0f) << "the error is shown";
        EXPECT_FALSE(Settings().at("IsCalibrated").get<bool>()) << "nothing is saved";
        // Editing hides the error again.
        Field()->SetText("1");
        Frames(40);
        EXPECT_FLOAT_EQ(ErrorScale(), 0.0f);
    }
}

TEST_F(LatencyInputSceneTest, AScriptedBackspaceDeletesInTheFieldAsAKeyboardsDoes) {
    struct Case {
        const char* what;
        bool pressAndRelease; // one "key" event, else "keyDown" then "keyUp"
    };
    const Case cases[] = {{"key", true}, {"keyDown and keyUp", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(RESEARCH_ID, "LatencyInputScene", false);
        ASSERT_TRUE(RunUntil([] { return Field() != nullptr; }));
        Frames(60);
        ASSERT_TRUE(TapOn(CalibrationScenes::LATENCY_FIELD));
        Frames(3);
        auto* script = dynamic_cast<engine::ScriptedInputSource*>(
            engine::Engine::Current().GetSystem<engine::InputSystem>()->source());
        ASSERT_NE(script, nullptr);
        using When = engine::ScriptedInputSource::When;
        const uint64_t frame = engine::Engine::Current().FrameCount();
        script->Text(When::AtFrame(frame + 1), "80");
        if (c.pressAndRelease) {
            script->Key(When::AtFrame(frame + 3), engine::KeyCode::Backspace);
        } else {
            script->KeyDown(When::AtFrame(frame + 3), engine::KeyCode::Backspace);
            script->KeyUp(When::AtFrame(frame + 5), engine::KeyCode::Backspace);
        }
        Frames(2);
        EXPECT_EQ(Field()->text(), "80");
        Frames(6);
        EXPECT_EQ(Field()->text(), "8");
    }
}

// A tap on the empty field puts the caret at the field's start, right where the placeholder's
// example starts, not in the middle of it nor beside it.
TEST_F(LatencyInputSceneTest, TheCaretOfTheEmptyFieldStandsWhereThePlaceholderStarts) {
    Start(RESEARCH_ID, "LatencyInputScene", false);
    ASSERT_TRUE(RunUntil([] { return Field() != nullptr; }));
    Frames(60);
    ASSERT_TRUE(TapOn(CalibrationScenes::LATENCY_FIELD));
    Frames(3);
    engine::InputField* field = Field();
    ASSERT_TRUE(field->text().empty());
    engine::RichText* shown = field->textComponent();
    auto* placeholder = dynamic_cast<engine::RichText*>(field->placeholder());
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(placeholder, nullptr);
    ASSERT_TRUE(placeholder->enabled()) << "the example shows in the empty field";
    EXPECT_EQ(shown->caretIndex(), 0) << "the focused field shows its caret";
    const engine::Rect caret = shown->CaretRect(0);
    const engine::Rect box = shown->rectTransform()->rect();
    // Both texts lie in the same rectangle of the field: their local spaces agree.
    ASSERT_EQ(placeholder->rectTransform()->rect(), box);
    EXPECT_NEAR(caret.x, placeholder->CaretRect(0).x, 1.0f) << "the caret stands where the example starts";
    EXPECT_LT(caret.x, box.xMin() + 10.0f) << "the caret is not at the field's start";
}

TEST_F(LatencyInputSceneTest, ACalibratedDeviceSkipsTheScreenUnlessThePlayerAsks) {
    std::filesystem::create_directories(dataDir);
    std::ofstream(dataDir / "gameSettings_veltrane.json")
        << R"({"Version": 13, "Latency": 0.05, "IsCalibrated": true, "IsFirstLaunch": true})";
    Start(RESEARCH_ID, "LatencyInputScene", false);
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "HomeScene"; }, 60 * 10));
    EXPECT_FALSE(Settings().at("IsFirstLaunch").get<bool>()) << "the not-first-launch mark is saved";

    // Home's calibration button opens it with the player's request; the back key quits.
    ASSERT_TRUE(RunUntil([] { return ArmOut("CalibrationButton"); }));
    ASSERT_TRUE(TapOn("HomeCalibrationButton"));
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "LatencyInputScene"; }, 60 * 10));
    Frames(120);
    EXPECT_EQ(ActiveScene(), "LatencyInputScene");
    LatencyInputManager* manager = Find<LatencyInputManager>();
    EXPECT_TRUE(manager->IsScreenRequestedByPlayer());
    EXPECT_FALSE(manager->IsFirstLaunch());
    manager->OnBackPressed();
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

} // namespace
} // namespace game::frontendtest
