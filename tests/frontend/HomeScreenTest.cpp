// The disclaimer's hand-over, the home screen's options (language, volumes, menu music, the back
// key), the version-update notice and the credits, played headless through the driver.

#include "enemies/dummy/DummyArms.h"
#include "enemies/dummy/DummyButton.h"
#include "engine/assets/DataAssets.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "frame/saves/GameOptionsData.h"
#include "frame/saves/GameSettings.h"
#include "frame/saves/PersistenceManager.h"
#include "frame/services/AbstractGamesPlatformManager.h"
#include "frame/services/GamesPlatformManagerProvider.h"
#include "frame/text/LocalizationManager.h"
#include "frontend/credits/CreditsManager.h"
#include "frontend/home/HomeManager.h"
#include "frontend/home/OptionsManager.h"
#include "rhythm/music/BackgroundMusicManager.h"
#include "rhythm/version/VersionUpdateData.h"
#include "services/AndroidGamesPlatformManager.h"
#include "tests/support/FrontendRunFixture.h"
#include "tests/support/ScopedEnvironment.h"

#include <algorithm>
#include <cmath>

namespace game::frontendtest {
namespace {

// Plays the way from the disclaimer to home and the credits, and checks what the options change at
// once, what waits for the confirmation and what the next run reads back. A test that needs a
// player's past writes a settings file first, then starts a run, waits for home's door and works
// the popup with taps or direct calls. Saved state passes from run to run through the data folder,
// so the order of runs within a test matters, and a test that starts at the disclaimer does so to
// have those settings loaded.
class HomeScreenTest : public FrontendTest {
public:
    /// Writes a settings file into the data folder before a run.
    void SaveSettings(const GameSettings& settings,
                      const std::string& appId = engine::Application::DEFAULT_IDENTIFIER) {
        // The edition decides the settings file's name, so the identifier is set and the build
        // configuration reloaded before anything is saved. A file saved under the wrong edition
        // would not be found by the run.
        engine::Application::SetIdentifier(appId);
        BuildConfig::Reload();
        engine::Application::SetPersistentDataPath(dataDir.string());
        // This engine lives until the function returns, so it is gone before Start builds the
        // run's own. Call SaveSettings before Start, not during a run.
        engine::Engine scratch;
        PersistenceManager::Instance().SaveGameSettings(settings);
    }

    /// Home with its door open and its buttons out.
    HomeManager* OpenHome(const std::string& appId = engine::Application::DEFAULT_IDENTIFIER) {
        Start(appId, "HomeScene");
        HomeManager* home = nullptr;
        // EXPECT records a timeout but does not stop, so the pointer returned can then be null.
        EXPECT_TRUE(RunUntil([&] {
            home = Find<HomeManager>();
            return home != nullptr && home->isDoorOpen();
        }));
        // The door opens before the buttons are in place; two more seconds let them come out so
        // that they can be tapped.
        Frames(120);
        return home;
    }

    // A missing object or text gives a marker such as "<no Title>", so the comparison fails with a
    // readable message instead of a null access.
    static std::string RichTextOf(const std::string& name) {
        engine::GameObject* object = FindObject(name);
        auto* text = object != nullptr ? object->GetComponent<engine::RichText>() : nullptr;
        return text != nullptr ? text->text() : "<no " + name + ">";
    }

    void Tap(const std::string& name) {
        // A failed ASSERT leaves this helper alone; the test that called it carries on with its
        // next line.
        ASSERT_TRUE(TapOn(name)) << name;
        // Three frames run so that the tap's effect is in place when the caller checks it.
        Frames(3);
    }

    engine::GameObject* OptionsPopup() { return FindObject("OptionsPopup"); }
};

TEST_F(HomeScreenTest, TheDisclaimerHandsOverAfterTwoAndAHalfSecondsToTheEditionsCalibration) {
    struct Case {
        std::string appId;
        const char* scene;
        const char* settingsFile;
    };
    for (const Case& c :
         {Case{engine::Application::DEFAULT_IDENTIFIER, "CalibrationScene", "gameSettings.json"},
          Case{RESEARCH_ID, "LatencyInputScene", "gameSettings_veltrane.json"}}) {
        SCOPED_TRACE(c.appId);
        // Each edition begins as a first launch. The settings file looked for below can then come
        // from this run alone.
        std::filesystem::remove_all(dataDir);
        Start(c.appId, "DisclaimerScene");
        ASSERT_TRUE(RunUntil([] { return engine::Engine::Current().FrameCount() >= 1; }));
        // Counting starts once the first frame has run, so the start-up before it is left out of
        // the measured time.
        const uint64_t settingsLoaded = engine::Engine::Current().FrameCount();
        const std::string scene = c.scene;
        ASSERT_TRUE(RunUntil([&] { return ActiveScene() == scene; }));
        const uint64_t frames = engine::Engine::Current().FrameCount() - settingsLoaded;
        // 2 s of display and 0.5 s of fade-out at 60 frames a second, and the frame of the switch.
        EXPECT_GE(frames, 150u);
        // Two and a half seconds make 150 frames. The three above that leave room for the switch
        // itself and for summed frame times that fall just short of a limit and need one more
        // frame.
        EXPECT_LE(frames, 153u);
        // The settings were loaded (a first launch saves them).
        EXPECT_TRUE(std::filesystem::exists(dataDir / c.settingsFile));
        // A first launch stays for the calibration.
        Frames(120);
        EXPECT_EQ(ActiveScene(), scene);
    }
}

TEST_F(HomeScreenTest, TheLanguageArrowTranslatesThePopupAtOnceAndTheHomeScreenOnConfirmation) {
    OpenHome();
    ASSERT_EQ(RichTextOf("HomeCampaignButton"), "Play");
    Tap("SettingsButton");
    ASSERT_TRUE(OptionsPopup()->activeSelf());
    EXPECT_EQ(RichTextOf("OptionsSfxVolume"), "Effects");
    EXPECT_FALSE(FindObject("PreviousArrow")->activeSelf());
    EXPECT_TRUE(FindObject("NextArrow")->activeSelf());

    Tap("NextArrow");
    EXPECT_EQ(LocalizationManager::Instance().Language(), SystemLanguage::French);
    EXPECT_EQ(RichTextOf("OptionsSfxVolume"), "Effets");
    EXPECT_EQ(RichTextOf("LanguageValue"), "Français");
    // Only one arrow with two languages.
    EXPECT_TRUE(FindObject("PreviousArrow")->activeSelf());
    EXPECT_FALSE(FindObject("NextArrow")->activeSelf());
    EXPECT_EQ(RichTextOf("HomeCampaignButton"), "Play") << "the home texts wait for the confirmation";

    // Confirming closes the popup, gives the home texts the new language and saves the options;
    // the checks below take these in turn.
    Tap("OkButton");
    EXPECT_FALSE(OptionsPopup()->activeSelf());
    EXPECT_EQ(RichTextOf("HomeCampaignButton"), "Jouer");
    EXPECT_EQ(RichTextOf("HomeCalibrationButton"), "Calibrer");
    EXPECT_EQ(RichTextOf("HomeCreditsButton"), "Crédits");
    // The options are optional, so their presence is asserted before the next line reads through
    // them.
    ASSERT_TRUE(PersistenceManager::Instance().GetGameOptions().has_value());
    EXPECT_EQ(PersistenceManager::Instance().GetGameOptions()->Language, SystemLanguage::French);
}

// The saved language applies whatever scene the run starts in (--scene), not only after the
// disclaimer has read the settings.
TEST_F(HomeScreenTest, TheSavedLanguageAppliesWhateverSceneTheRunStartsIn) {
    struct Case {
        std::string scene;
        std::string appId;
        std::vector<std::string> extra;
        const char* text; // an object whose words the scene translates (none: the map shows only numbers
                          // until its panel opens, which reads the language then)
        const char* french;
    };
    // The research edition has its own scene and settings file, hence an identifier in each row.
    // The tutorial also needs a level to start with.
    const Case cases[] = {
        {"HomeScene", engine::Application::DEFAULT_IDENTIFIER, {}, "HomeCampaignButton", "Jouer"},
        {"MapScene", engine::Application::DEFAULT_IDENTIFIER, {}, nullptr, nullptr},
        {"TutorialScene",
         engine::Application::DEFAULT_IDENTIFIER,
         {"--level", "0:17:Easy"},
         "ExplanationType",
         "Attaque"},
        {"CreditsScene", engine::Application::DEFAULT_IDENTIFIER, {}, "CreditsTitle", "Crédits"},
        {"LatencyInputScene", RESEARCH_ID, {}, "LatencyInputTitle", "Latence tactile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // The folder is emptied so that no progress or settings from the row before reach this
        // one.
        std::filesystem::remove_all(dataDir);
        GameSettings french;
        french.Version = 13;
        // The optional must hold a value before its language can be set through the arrow.
        french.GameOptions = GameOptions{};
        french.GameOptions->Language = SystemLanguage::French;
        // Saved under the row's own edition, because the run reads the file that belongs to its
        // identifier.
        SaveSettings(french, c.appId);
        Start(c.appId, c.scene, false, c.extra);
        ASSERT_TRUE(RunUntil([&] { return ActiveScene() == c.scene; }, 10));
        Frames(5);
        EXPECT_EQ(LocalizationManager::Instance().Language(), SystemLanguage::French);
        // A row without a text, the map's, is checked by the manager's language alone.
        if (c.text != nullptr) {
            EXPECT_EQ(RichTextOf(c.text), c.french);
        }
    }
}

TEST_F(HomeScreenTest, VolumesAndMenuMusicAreSavedAndReappliedAtTheNextStart) {
    // A calibrated device: the next start goes through the calibration scene straight home.
    GameSettings calibrated;
    calibrated.Version = 13;
    calibrated.LastCalibrationVersion = 13;
    calibrated.IsCalibrated = true;
    SaveSettings(calibrated);
    OpenHome();
    BackgroundMusicManager* music = BackgroundMusicManager::instance();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->GetSupposedState(), BackgroundMusicManager::SupposedState::PLAYING);
    Tap("SettingsButton");
    OptionsManager* options = Find<OptionsManager>();
    ASSERT_NE(options, nullptr);
    // The two values differ from each other and from the full volume, so swapped sliders or a fall
    // back to the default would show.
    options->SfxVolumeSlider.Get()->SetValue(0.25f);
    options->MusicVolumeSlider.Get()->SetValue(0.4f);
    // The music volume takes effect at once, the effects volume when the options are saved.
    auto& running = engine::DataAssets::Load<GameOptionsData>(GameOptionsData::NAME);
    EXPECT_FLOAT_EQ(running.MusicVolume, 0.4f);
    EXPECT_FLOAT_EQ(running.SfxVolume, 1.0f);
    // A function rather than a value, since the sprite is read once before the tap and once after
    // it.
    auto switchSprite = [] { return FindObject("MenuMusicSwitch")->GetComponent<engine::Image>()->sprite(); };
    EXPECT_EQ(switchSprite(), OptionsManager::SWITCH_ON_SPRITE);
    Tap("MenuMusicSwitch");
    EXPECT_FALSE(running.IsMenuMusicEnabled);
    EXPECT_LT(FindObject("MenuMusicSwitch")->transform().localScale().x, 0.0f) << "an off switch is mirrored";
    EXPECT_EQ(switchSprite(), OptionsManager::SWITCH_OFF_SPRITE)
        << "off shows its own track, not the on one mirrored";
    Tap("OkButton");

    // A new run reads the settings in the disclaimer, then comes home.
    Start(engine::Application::DEFAULT_IDENTIFIER, "DisclaimerScene");
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "HomeScene"; }));
    // Fetched again after the second start, so the check doesn't lean on the reference taken in
    // the first run.
    auto& reloaded = engine::DataAssets::Load<GameOptionsData>(GameOptionsData::NAME);
    EXPECT_FLOAT_EQ(reloaded.SfxVolume, 0.25f);
    EXPECT_FLOAT_EQ(reloaded.MusicVolume, 0.4f);
    EXPECT_FALSE(reloaded.IsMenuMusicEnabled);
    ASSERT_TRUE(
        RunUntil([&] { return Find<HomeManager>() != nullptr && Find<HomeManager>()->isDoorOpen(); }));
    // The music manager exists even with the menu music off; what must differ is that its audio
    // doesn't play.
    BackgroundMusicManager* silent = BackgroundMusicManager::instance();
    ASSERT_NE(silent, nullptr);
    EXPECT_FALSE(silent->GetAudioManager()->IsPlaying());
    Tap("SettingsButton");
    // The last stage of the round trip: the popup's own sliders and switch must take the saved
    // values, not just the running options.
    OptionsManager* shown = Find<OptionsManager>();
    EXPECT_FLOAT_EQ(shown->SfxVolumeSlider.Get()->value(), 0.25f);
    EXPECT_FLOAT_EQ(shown->MusicVolumeSlider.Get()->value(), 0.4f);
    EXPECT_FALSE(shown->IsMenuMusicEnabled);
}

// At full volume the handle stands half beyond the track's end: a drag that starts on that half
// moves the slider as one that starts on the track does.
TEST_F(HomeScreenTest, ADragFromAnyPartOfAVolumeHandleMovesItsSlider) {
    OpenHome();
    Tap("SettingsButton");
    // The system hands out its source by a general type. The cast gives access to the scheduling
    // calls and yields null if the run used another kind of source.
    auto* script = dynamic_cast<engine::ScriptedInputSource*>(
        engine::Engine::Current().GetSystem<engine::InputSystem>()->source());
    ASSERT_NE(script, nullptr);
    auto& running = engine::DataAssets::Load<GameOptionsData>(GameOptionsData::NAME);
    for (const char* name : {"SfxVolumeSlider", "MusicVolumeSlider"}) {
        SCOPED_TRACE(name);
        auto* slider = FindObject(name)->GetComponent<engine::Slider>();
        ASSERT_NE(slider, nullptr);
        // Full volume is a precondition: the handle reaches past the track's end just when the
        // value is at its top.
        ASSERT_FLOAT_EQ(slider->value(), 1.0f);
        const engine::Rect track = FindObject(name)->GetComponent<engine::RectTransform>()->GetScreenRect();
        const engine::Rect handle = slider->handleRect()->GetScreenRect();
        // At least 10 pixels of overhang are needed for the grab point, halfway across it, to be
        // clearly off the track.
        ASSERT_GT(handle.xMax(), track.xMax() + 10.0f) << "the handle reaches beyond the track";
        const float y = handle.center().y;
        // Between the track's end and the handle's outer edge, then to the track's middle.
        const float from = (track.xMax() + handle.xMax()) * 0.5f;
        const float to = track.center().x;
        using Script = engine::ScriptedInputSource;
        // Events are planned from the next frame on: down at +1, four even moves at +2 to +5, up
        // at +6. The eight frames run below cover them all.
        const uint64_t frame = engine::Engine::Current().FrameCount();
        script->TouchDown(Script::When::AtFrame(frame + 1), Script::Point::Pixels(from, y));
        for (int step = 1; step <= 4; ++step)
            script->TouchMove(Script::When::AtFrame(frame + 1 + static_cast<uint64_t>(step)),
                              Script::Point::Pixels(from + (to - from) * static_cast<float>(step) / 4.0f, y));
        script->TouchUp(Script::When::AtFrame(frame + 6), Script::Point::Pixels(to, y));
        Frames(8);
        // The handle keeps the point where it was grabbed: its centre lands as far left of the
        // middle as the grab was right of its centre.
        const float grab = from - handle.center().x;
        // With a track from 400 to 900 and a handle from 860 to 940, the grab is at 920, 20 right
        // of the handle's centre. Released at the middle, 650, the centre lands at 630, and (650 -
        // 20 - 400) / 500 gives 0.46.
        const float expected = (to - grab - track.xMin()) / track.width;
        EXPECT_NEAR(slider->value(), expected, 0.02f);
        // A second bound that doesn't rest on the computed value: a slider that never moved would
        // still read 1.
        EXPECT_LT(slider->value(), 0.6f);
    }
    EXPECT_NEAR(running.MusicVolume, FindObject("MusicVolumeSlider")->GetComponent<engine::Slider>()->value(),
                1e-6f)
        << "the music slider's drag reaches the music volume";
}

TEST_F(HomeScreenTest, TheGamesPlatformSwitchSignsInAndOutAndHomeSignsInSilentlyWhileItIsOn) {
    // Set before the first start and kept to the end of the test, so it holds for all three runs.
    testing::ScopedEnvironment platformOn(AndroidGamesPlatformManager::SETTING_VARIABLE, "on");
    auto signedIn = [] {
        return GamesPlatformManagerProvider::Instance().GetGamesPlatformManager().IsAuthenticated();
    };
    GameSettings calibrated;
    calibrated.Version = 13;
    calibrated.LastCalibrationVersion = 13;
    calibrated.IsCalibrated = true;
    SaveSettings(calibrated);

    // Each start goes through the disclaimer, which reads the saved options, to home.
    struct Run {
        const char* what;
        bool signedInAtHome;
        std::optional<bool> afterTheSwitch; // none: the switch is left alone
    };
    // The rows depend on each other through the saved options. The first switches the platform on,
    // the second starts signed in and switches it off, and the third finds it off, so they can't
    // be reordered or run alone.
    const Run runs[] = {{"never asked: home signs nobody in", false, true},
                        {"the saved choice: a silent sign-in", true, false},
                        {"switched off: no silent sign-in", false, std::nullopt}};
    for (const Run& run : runs) {
        Start(engine::Application::DEFAULT_IDENTIFIER, "DisclaimerScene");
        ASSERT_TRUE(RunUntil([&] {
            return Find<HomeManager>() != nullptr && Find<HomeManager>()->isDoorOpen();
        })) << run.what;
        Frames(2);
        EXPECT_EQ(signedIn(), run.signedInAtHome) << run.what;
        // The last row has no value to compare with, and the code below reads through the
        // optional.
        if (!run.afterTheSwitch)
            continue;
        Tap("SettingsButton");
        Tap("GamesPlatformSwitch");
        // Checked before the popup is confirmed, since the switch signs in or out at once. The
        // confirmation after it saves the options that the next run reads.
        EXPECT_EQ(signedIn(), *run.afterTheSwitch) << run.what << ", then the switch";
        Tap("OkButton");
    }
}

TEST_F(HomeScreenTest, TheBackKeyClosesAndSavesTheOpenPopupAndOtherwiseQuits) {
    OpenHome();
    Tap("SettingsButton");
    Find<OptionsManager>()->SfxVolumeSlider.Get()->SetValue(0.5f);
    // The handler is called directly, without a key event. What it does depends on the popup:
    // open, it is closed and its options saved; closed, the game quits, as the second call below
    // shows.
    Find<HomeManager>()->OnBackPressed();
    EXPECT_FALSE(OptionsPopup()->activeSelf());
    EXPECT_TRUE(exitCodes.empty());
    ASSERT_TRUE(PersistenceManager::Instance().GetGameOptions().has_value());
    EXPECT_FLOAT_EQ(PersistenceManager::Instance().GetGameOptions()->SfxVolume, 0.5f);
    // No language change: the home texts stay as they are.
    EXPECT_EQ(RichTextOf("HomeCampaignButton"), "Play");

    Find<HomeManager>()->OnBackPressed();
    // The whole list is compared, so there must be exactly one exit, with code 0.
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

TEST_F(HomeScreenTest, TapsOnTheRoundedCornersOfThePopupHalvesPassThroughToTheBackdrop) {
    OpenHome();
    Tap("SettingsButton");
    OptionsManager* options = Find<OptionsManager>();
    ASSERT_NE(options, nullptr);
    // The backdrop is the image on the popup's own object, behind both halves. The corner checks
    // expect it by name, so a ray that hit nothing would fail too.
    auto* backdrop = OptionsPopup()->GetComponent<engine::Image>();
    for (engine::Image* half : {options->TopImage.Get(), options->BottomImage.Get()}) {
        ASSERT_NE(half, nullptr);
        // Where the plate's picture is less than half opaque, a ray goes through it. That is what
        // lets a square rectangle have rounded corners for taps.
        EXPECT_FLOAT_EQ(half->alphaHitTestMinimumThreshold(), 0.5f);
        const engine::Rect r = half->GetComponent<engine::RectTransform>()->GetScreenRect();
        // The plate's corners are rounded off: its very corner is clear, its middle solid.
        EXPECT_EQ(engine::EventSystem::Raycast({r.x + 2.0f, r.y + 2.0f}), backdrop)
            << half->gameObject().name();
        // Together with the check above, this takes two opposite corners, 2 pixels in from each
        // edge.
        EXPECT_EQ(engine::EventSystem::Raycast({r.xMax() - 2.0f, r.yMax() - 2.0f}), backdrop)
            << half->gameObject().name();
        // Near the left edge but halfway up, beyond the reach of the rounding, the half itself
        // must be hit.
        EXPECT_EQ(engine::EventSystem::Raycast({r.x + 20.0f, r.center().y}), half)
            << half->gameObject().name();
    }
}

// The dummy by the street light breathes as dummies do, 0.05 below and above its scale over 2 s
// each way, and its arms keep turning.
TEST_F(HomeScreenTest, TheDummyBreathesAndTurnsItsArms) {
    OpenHome();
    auto* dummy = Find<DummyButton>();
    ASSERT_NE(dummy, nullptr);
    ASSERT_NE(dummy->ArmsGameObject.Get(), nullptr);
    auto* arms = dummy->ArmsGameObject.Get()->GetComponent<DummyArms>();
    ASSERT_NE(arms, nullptr);
    EXPECT_TRUE(arms->IsTurning());
    EXPECT_TRUE(dummy->IsBreathing());
    // Low and high start from the resting scale, so each can only move away from it as frames are
    // sampled.
    const float rest = dummy->InitialScaleY();
    float low = rest;
    float high = rest;
    float turned = 0.0f;
    float angle = arms->transform().localEulerAngles().z;
    // Eight seconds hold two full breaths of 4 s, so both ends of the swing are met wherever in a
    // breath the sampling starts.
    for (int frame = 0; frame < 60 * 8; ++frame) {
        Frames(1);
        const float y = dummy->transform().localScale().y;
        low = std::min(low, y);
        high = std::max(high, y);
        const float now = arms->transform().localEulerAngles().z;
        // The angle wraps at 360, so the plain difference can't be summed. At 1000 degrees a
        // second a frame turns about 16.7: from 350 to 6.7 the difference is -343.3, which the
        // remainder brings back to 16.7. This holds as long as a frame turns less than 180
        // degrees.
        turned += std::fabs(std::remainder(now - angle, 360.0f));
        angle = now;
    }
    // The tolerance allows for a peak that falls between two frames, yet is small beside the swing
    // of 0.05.
    EXPECT_NEAR(low, rest - DummyButton::BreatheMagnitude, 0.003f);
    EXPECT_NEAR(high, rest + DummyButton::BreatheMagnitude, 0.003f);
    EXPECT_FLOAT_EQ(dummy->transform().localScale().x, rest) << "only its height breathes";
    // 1000 degrees a second for 8 s.
    EXPECT_NEAR(turned, 8000.0f, 100.0f);
}

TEST_F(HomeScreenTest, TheUpdateNoticeShowsOnceAfterAnUpdate) {
    GameSettings settings;
    settings.Version = 12;
    // Calibrated since version 13, so the update needs no new calibration and home comes at once.
    settings.LastCalibrationVersion = 13;
    settings.IsCalibrated = true;
    SaveSettings(settings);
    // The home screen reads the settings loaded by the disclaimer.
    Start(engine::Application::DEFAULT_IDENTIFIER, "DisclaimerScene");
    ASSERT_TRUE(
        RunUntil([&] { return Find<HomeManager>() != nullptr && Find<HomeManager>()->isDoorOpen(); }));
    Frames(2);
    engine::GameObject* notice = FindObject("VersionUpdatePopup");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->activeSelf());
    // The expected texts come from the game's version data, so a new version needs no change here.
    const auto& data = engine::DataAssets::Load<VersionUpdateData>(VersionUpdateData::NAME);
    EXPECT_EQ(FindObject("Version")->GetComponent<engine::Text>()->text(), "v." + data.VersionName);
    EXPECT_EQ(RichTextOf("Title"), LocalizationManager::Instance().GetText(data.Title));
    // The saved version is already brought up to date while the notice is still open, before the
    // tap that closes it.
    EXPECT_EQ(PersistenceManager::Instance().GetSavedVersion(), data.Version);
    Tap("Overlay");
    EXPECT_FALSE(notice->activeSelf());

    // No settings are written before this start: the run reads what the first one left, and finds
    // the version current.
    Start(engine::Application::DEFAULT_IDENTIFIER, "DisclaimerScene");
    ASSERT_TRUE(
        RunUntil([&] { return Find<HomeManager>() != nullptr && Find<HomeManager>()->isDoorOpen(); }));
    Frames(2);
    EXPECT_FALSE(FindObject("VersionUpdatePopup")->activeSelf());
}

TEST_F(HomeScreenTest, TheCreditsNameTheEditionAndSlideBackToHome) {
    struct Case {
        const char* appId;
        const char* intro;
    };
    for (const Case& c : {Case{engine::Application::DEFAULT_IDENTIFIER.c_str(), "Classic version"},
                          Case{RESEARCH_ID, "Veltrane version"}}) {
        SCOPED_TRACE(c.appId);
        Start(c.appId, "CreditsScene");
        // One second for the credits to settle before their texts are read and the quit button is
        // tapped.
        Frames(60);
        EXPECT_EQ(FindObject("PageIntro")->GetComponent<engine::Text>()->text(), c.intro);
        EXPECT_EQ(RichTextOf("CreditsQuitButton"), "Back");
        Tap("QuitButton");
        // The tap just begins the exit. A few frames later the credits are still the active page,
        // in their leaving state, and home is loaded after that, which the wait below covers.
        EXPECT_EQ(Find<CreditsManager>()->currentState(), CreditsManager::State::LEAVING);
        EXPECT_TRUE(RunUntil([] { return ActiveScene() == "HomeScene"; }, 600));
    }
}

} // namespace
} // namespace game::frontendtest
