// The rating popup on the map, played headless: it shows exactly at its moments for the saved
// rating state and the edition; hearts lead to the store's review or to the feedback form; the
// don't-ask-again box stops it for good; the form's mail reaches a local SMTP server over
// STARTTLS, and a send that fails shows as a failure with the form left open, never as a thanks.
// The pictures docs/rating-popup.png and docs/feedback-mail.png come from these runs when
// HG_WRITE_DOCS is set.

#include "engine/assets/DataAssets.h"
#include "engine/core/SceneRegistry.h"
#include "engine/platform/DesktopAnalyticsService.h"
#include "engine/platform/DesktopReviewService.h"
#include "engine/platform/MailService.h"
#include "engine/platform/ReviewService.h"
#include "engine/platform/SmtpMailService.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "frame/saves/PersistenceManager.h"
#include "frame/saves/RateStateManager.h"
#include "frame/text/LocalizationManager.h"
#include "frame/text/LocalizedTextMesh.h"
#include "frontend/map/MapLevelSelector.h"
#include "frontend/rating/FeedbackMailSettings.h"
#include "frontend/rating/FeedbackViewManager.h"
#include "frontend/rating/HeartsViewManager.h"
#include "frontend/rating/RateUsTemplates.h"
#include "frontend/rating/RateUsViewManager.h"
#include "level/progression/AchievementsData.h"
#include "services/AnalyticsManager.h"
#include "services/CrashReportsInitializer.h"
#include "tests/support/FrontendRunFixture.h"
#include "tests/support/SmtpTestServer.h"
#include "tests/support/game/HeadlessDriver.h"

#include <cstdlib>
#include <fstream>
#include <optional>

namespace game::frontendtest {
namespace {

using testing::SmtpTestServer;
using testing::TestCertificates;

/// The triggers a won level leaves for the map.
struct Flags {
    // The three fields are filled by position in the tests, so {true, false, false} means gold4
    // alone. Reordering them would silently change which trigger a test sets. OpenMap copies each
    // one into the achievements asset.
    bool gold4 = false;
    bool level13 = false;
    bool goldOrSilver = false;
};

/// Hands every send to SMTP and keeps it, so that a test can wait for the server's answer.
class RecordingMailService : public engine::MailService {
public:
    // The caller and the test hold the same MailSend, so the test can wait on it and read the
    // state and error that the form sees.
    std::shared_ptr<engine::MailSend> Send(const engine::MailServer& server,
                                           const engine::MailMessage& message) override {
        sends.push_back(smtp.Send(server, message));
        return sends.back();
    }
    engine::SmtpMailService smtp;
    std::vector<std::shared_ptr<engine::MailSend>> sends;
};

/// Sends that end only when the test says so.
class HeldMailService : public engine::MailService {
public:
    // The server settings are ignored and nothing goes over the network. The MailSend comes back
    // unfinished and stays so until the test calls Finish on it: a text there means a failure with
    // that reason, an empty string a sent mail.
    std::shared_ptr<engine::MailSend> Send(const engine::MailServer&,
                                           const engine::MailMessage& message) override {
        messages.push_back(message);
        sends.push_back(std::make_shared<engine::MailSend>());
        return sends.back();
    }
    std::vector<engine::MailMessage> messages;
    std::vector<std::shared_ptr<engine::MailSend>> sends;
};

// A store whose answers are already done and failed when they are returned, so the popup has no
// waiting phase to go through.
class FailingReviewService : public engine::ReviewService {
public:
    std::shared_ptr<const Answer> RequestReviewFlow() override {
        auto answer = std::make_shared<Answer>();
        answer->done = true;
        answer->failed = true;
        answer->error = "no store on this device";
        return answer;
    }
    std::shared_ptr<const Answer> LaunchReviewFlow() override {
        // Counted before the failing answer is built, so a launch that follows a failed request
        // would show up as a number above zero.
        ++launches;
        return RequestReviewFlow();
    }
    int launches = 0;
};

// The full list of variables that the tests may set. Cleaning up walks this list, so a variable
// added to SetMailSettings has to be added here as well.
constexpr const char* MAIL_VARIABLES[] = {
    FeedbackMailSettings::HOST_VARIABLE, FeedbackMailSettings::PORT_VARIABLE,
    FeedbackMailSettings::FROM_VARIABLE, FeedbackMailSettings::PASSWORD_VARIABLE,
    FeedbackMailSettings::TO_VARIABLE,   FeedbackMailSettings::CA_FILE_VARIABLE};
// Serves both as the address that the delivered mail must carry and as one of the strings that
// must not turn up in the log.
constexpr const char* RECIPIENT = "makers@hallowgrit.test";
/// Where a run starts, so that the analytics can be switched on before the map makes them.
constexpr const char* EMPTY_SCENE = "RateUsTestStart";

// The record of a player who was never asked. It is also used as an expected value: a case that
// ends with FRESH shows that opening the map wrote nothing new into the record.
const nlohmann::json FRESH = {{"hasBeenAskedForRatingUs", false},
                              {"keepAsking", true},
                              {"hasRatedApp", false},
                              {"numberOfLevelsCompletedSinceLastPopup", 0}};

// Builds a record with the same four keys as FRESH, so that whole records can be compared with ==.
// Rating(false, true, false, 0) equals FRESH.
nlohmann::json Rating(bool asked, bool keepAsking, bool rated, int levels) {
    return {{"hasBeenAskedForRatingUs", asked},
            {"keepAsking", keepAsking},
            {"hasRatedApp", rated},
            {"numberOfLevelsCompletedSinceLastPopup", levels}};
}

class RateUsPopupTest : public FrontendTest {
public:
    // Environment variables belong to the process, not to the fixture. Left set, they would switch
    // the mail on for whichever test runs next in the same process.
    void TearDown() override {
        for (const char* variable : MAIL_VARIABLES)
            ::unsetenv(variable);
        FrontendTest::TearDown();
    }

    /// The settings file of an edition.
    std::filesystem::path SettingsFile(const std::string& appId) const {
        // The edition is told by a substring of the app id: an id containing "veltrane" gets its
        // own file, while "com.hallowgrit.intern" falls through to gameSettings.json. Saving and
        // reading both go through here, so they agree on the file.
        return dataDir / (appId.find("veltrane") != std::string::npos ? "gameSettings_veltrane.json"
                                                                      : "gameSettings.json");
    }

    /// The settings file with this rating record (none: no record).
    void SaveRating(const std::optional<nlohmann::json>& rateUsInfo,
                    const std::string& appId = engine::Application::DEFAULT_IDENTIFIER) {
        // Needed because the table tests delete the whole data directory before each case, and
        // opening a file for writing does not create its folders.
        std::filesystem::create_directories(dataDir);
        nlohmann::json settings = {{"Version", 13}, {"IsCalibrated", true}, {"Latency", 0.0}};
        // Without a record the key is still written, with a JSON null as its value.
        settings["RateUsInfo"] = rateUsInfo ? *rateUsInfo : nlohmann::json();
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete on disk before OpenMap has the game load it.
        std::ofstream(SettingsFile(appId)) << settings.dump();
    }

    // Reads the file afresh, so it reports what the game has really saved rather than what it
    // holds in memory. A missing file or a missing key both give a JSON null, which differs from
    // any record made by Rating.
    nlohmann::json SavedRating(const std::string& appId = engine::Application::DEFAULT_IDENTIFIER) const {
        std::ifstream in(SettingsFile(appId));
        if (!in)
            return nullptr;
        return nlohmann::json::parse(in).value("RateUsInfo", nlohmann::json());
    }

    /// The map of that edition after a won level that left `flags`, its door open; the settings
    /// are loaded as the disclaimer loads them, and the analytics are on as after the splash.
    MapLevelSelector* OpenMap(Flags flags,
                              const std::string& appId = engine::Application::DEFAULT_IDENTIFIER) {
        // Ends the run of an earlier call before the next one is built. Tests that open the map
        // more than once depend on this, and object pointers from the earlier run must not be used
        // afterwards.
        driver.reset();
        testing::HeadlessDriver run(root);
        run.Scene(EMPTY_SCENE).AppId(appId).InputScript(R"({"events": []})");
        driver = run.Make();
        if (!driver)
            return nullptr;
        // The start scene has a builder that adds nothing. It gives the run a place to stand while
        // the analytics are switched on, before MapScene is loaded.
        engine::SceneRegistry::Instance().Register(EMPTY_SCENE, [](engine::Scene&) {});
        driver->Start();
        // The splash's start-up check turns the analytics on before anything makes them.
        CrashReportsInitializer::Instance().Init();
        // Only the desktop service has a check to wait for; with another service the cast gives
        // null and the wait is skipped. The wait comes before InitAnalytics so that the check's
        // result is known by then.
        if (auto* desktop =
                dynamic_cast<engine::DesktopAnalyticsService*>(&engine::AnalyticsService::Instance()))
            desktop->WaitForCheck();
        AnalyticsManager::Instance().InitAnalytics();
        engine::Engine::Current().scenes().LoadScene("MapScene");
        MapLevelSelector* map = nullptr;
        // The scene does not have to be there at once, so the map is looked for step by step, up
        // to a limit of 10. If it never appears, map stays null and the caller's assertion reports
        // it.
        RunUntil([&] { return (map = Find<MapLevelSelector>()) != nullptr; }, 10);
        if (map == nullptr)
            return nullptr;
        // The saved rating has to be loaded before the door opens, because the rating check made
        // then decides from it.
        PersistenceManager::Instance().LoadGameSettings({});
        // The flags go into the shared asset after the map exists and before the frames that open
        // its door. Set later, they would miss the rating check; the door's opening also clears
        // them, so each call has to set them anew.
        auto& achievements = engine::DataAssets::Load<AchievementsData>(AchievementsData::NAME);
        achievements.HasJustWonGoldForLevel4AtFirstAttempt = flags.gold4;
        achievements.HasJustFinishedLevel13ForFirstTime = flags.level13;
        achievements.HasJustWonGoldOrSilver = flags.goldOrSilver;
        // The tests read analytics events from a file, so a run with the analytics off would fail
        // later with a confusing count. This names the cause early.
        EXPECT_TRUE(AnalyticsManager::Instance().IsAnalyticsEnabled());
        achievements.HasJustUnlockedHardMode = false;
        Frames(150); // the door has opened
        EXPECT_FALSE(achievements.HasJustWonGoldForLevel4AtFirstAttempt ||
                     achievements.HasJustFinishedLevel13ForFirstTime || achievements.HasJustWonGoldOrSilver)
            << "the door's opening clears the flags after the rating check";
        // Looks the map up again after 150 frames instead of trusting the pointer found before
        // them.
        return Find<MapLevelSelector>();
    }

    static RateUsViewManager* Popup() { return Find<RateUsViewManager>(); }
    // Covers both ways of not being shown: no popup object at all, or one that is present but
    // switched off.
    static bool PopupShown() {
        RateUsViewManager* popup = Popup();
        return popup != nullptr && popup->gameObject().activeSelf();
    }
    static HeartsViewManager* Hearts() { return Find<HeartsViewManager>(); }
    static FeedbackViewManager* Feedback() { return Find<FeedbackViewManager>(); }

    /// Taps the named control and lets the tap and its loads land.
    void Tap(const std::string& name) {
        // A fatal assertion in a helper leaves only the helper; the calling test continues with
        // the failure recorded. The control's name is printed to tell which tap it was.
        ASSERT_TRUE(TapOn(name)) << name;
        Frames(4);
    }

    // The buttons swing into view, so tests wait for both before they tap. The limit is 60 * 3 =
    // 180 steps, after which the wait counts as failed.
    void WaitForArms(const char* first, const char* second) {
        ASSERT_TRUE(RunUntil([&] { return ArmOut(first) && ArmOut(second); }, 60 * 3))
            << "the buttons never swung in";
    }

    /// From a fresh popup to the feedback form, with `hearts` hearts.
    void OpenFeedbackForm(int hearts) {
        // Works for one to three hearts. With four or five, validating asks the store for a review
        // instead, and the check for the form below fails.
        ASSERT_TRUE(PopupShown());
        WaitForArms(RateUsTemplates::VALIDATE_BUTTON, RateUsTemplates::LATER_BUTTON);
        // Heart names are numbered from 1, so two hearts means the object whose name ends in 2.
        Tap(RateUsTemplates::HEART_PREFIX + std::to_string(hearts));
        Tap("RateUsValidate");
        ASSERT_TRUE(Feedback() != nullptr && Feedback()->gameObject().activeSelf()) << "no feedback form";
        WaitForArms(RateUsTemplates::SEND_BUTTON, RateUsTemplates::CANCEL_BUTTON);
    }

    // The events file holds one JSON object per line. A file that does not exist yet reads as no
    // lines, so the result is an empty list, and events of other names are left out.
    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> events;
        std::ifstream in(dataDir / engine::DesktopAnalyticsService::EVENTS_FILE);
        for (std::string line; std::getline(in, line);) {
            nlohmann::json event = nlohmann::json::parse(line);
            if (event["event"] == name)
                events.push_back(event);
        }
        return events;
    }

    // Each line of the reviews file stands for one launched review. Lines are counted without
    // being parsed, and a missing file counts as 0.
    int ReviewsLaunched() const {
        std::ifstream in(dataDir / engine::DesktopReviewService::REVIEWS_FILE);
        int lines = 0;
        for (std::string line; std::getline(in, line);)
            ++lines;
        return lines;
    }

    // Expected labels come from the same localization as the shown ones, so the comparisons hold
    // in whichever language the run uses.
    static std::string Shown(const std::string& key) { return LocalizationManager::Instance().GetText(key); }
    // An unset or dead handle gives an empty string instead of a crash, so the comparison in the
    // test fails with a readable message.
    static std::string TextOf(const engine::Handle<LocalizedTextMesh>& label) {
        LocalizedTextMesh* text = label.Get();
        return text != nullptr ? text->GetComponent<engine::RichText>()->text() : "";
    }

    // setenv copies its arguments, so the temporary port string may end with its statement. The
    // final 1 replaces a value that is already set.
    void SetMailSettings(int port, const std::filesystem::path& caFile) {
        ::setenv(FeedbackMailSettings::HOST_VARIABLE, "localhost", 1);
        ::setenv(FeedbackMailSettings::PORT_VARIABLE, std::to_string(port).c_str(), 1);
        ::setenv(FeedbackMailSettings::FROM_VARIABLE, SmtpTestServer::ACCOUNT, 1);
        ::setenv(FeedbackMailSettings::PASSWORD_VARIABLE, SmtpTestServer::PASSWORD, 1);
        ::setenv(FeedbackMailSettings::TO_VARIABLE, RECIPIENT, 1);
        ::setenv(FeedbackMailSettings::CA_FILE_VARIABLE, caFile.c_str(), 1);
    }

    /// A local SMTP server with that certificate, and the game's mail settings pointing at it.
    void ServeMail(const char* certificate) {
        // The files live under the test's own root. The argument names the certificate to serve:
        // "localhost" matches the host in the mail settings, "untrusted" is one the game must
        // refuse.
        certificates = std::make_unique<TestCertificates>(root / "certificates");
        ASSERT_TRUE(certificates->ok()) << "openssl could not make the certificates";
        server = std::make_unique<SmtpTestServer>(certificates->certificate(certificate),
                                                  certificates->key(certificate), root / "smtp");
        // The port is known only once the server has started, with 0 meaning it did not. The
        // settings therefore come last.
        ASSERT_NE(server->port(), 0) << "the test server did not start";
        SetMailSettings(server->port(), certificates->caFile());
    }

    /// The popup's feedback form after `hearts` hearts, its mail going through `mail`.
    void OpenFormSendingThrough(engine::MailService& mail, int hearts) {
        // The order matters: the record is on disk before the map loads it, and the mail service
        // is swapped in once the run is up but before the form can send.
        SaveRating(FRESH);
        ASSERT_NE(OpenMap({true, false, false}), nullptr);
        engine::MailService::SetInstance(&mail);
        OpenFeedbackForm(hearts);
    }

    /// No log line holds a secret or what the player wrote.
    void ExpectNothingSecretLogged(const std::vector<std::string>& playerTexts) {
        // Whole strings are searched for, so a log line that quoted just a part of a comment would
        // pass. The host name counts as a secret here too.
        for (const std::string& line : logs) {
            for (const char* secret :
                 {SmtpTestServer::PASSWORD, SmtpTestServer::ACCOUNT, RECIPIENT, "localhost"})
                EXPECT_EQ(line.find(secret), std::string::npos) << line;
            for (const std::string& text : playerTexts)
                EXPECT_EQ(line.find(text), std::string::npos) << line;
        }
    }

    // The services are handed to the engine by address, so they are fixture members: a local of
    // the test body would be destroyed before TearDown runs, while these live until after it.
    std::unique_ptr<TestCertificates> certificates;
    std::unique_ptr<SmtpTestServer> server;
    RecordingMailService recordedMail;
    HeldMailService heldMail;
    FailingReviewService failingStore;

    // Puts the text straight into the input field, without playing key presses.
    void Type(const char* field, const std::string& text) {
        engine::GameObject* object = FindObject(field);
        ASSERT_NE(object, nullptr) << field;
        object->GetComponent<engine::InputField>()->SetText(text);
    }
};

TEST_F(RateUsPopupTest, ShowsExactlyAtItsMomentsForTheRatingStateAndEdition) {
    struct Case {
        const char* name;
        const char* appId;
        std::optional<nlohmann::json> saved;
        Flags flags;
        bool shown;
        nlohmann::json after; // the saved record once the door has opened
    };
    const char* store = engine::Application::DEFAULT_IDENTIFIER.c_str();
    // Being shown is itself recorded: the asked mark is set and the level count starts over. A
    // record with 5 levels since the last popup is therefore saved with 0.
    const nlohmann::json shownNow = Rating(true, true, false, 0);
    // The 5 and 4 cases pin the threshold for gold or silver from both sides. The don't-ask-again
    // and already-rated cases set all three triggers at once, to show that the saved state
    // overrules each of them. Where nothing is shown, the record must come back unchanged, so a
    // count of 9 stays 9.
    const std::vector<Case> cases = {
        {"first gold on level 4", store, std::nullopt, {true, false, false}, true, shownNow},
        {"first completion of level 13", store, FRESH, {false, true, false}, true, shownNow},
        {"gold or silver, never asked", store, FRESH, {false, false, true}, false, FRESH},
        {"gold or silver, asked, five levels since",
         store,
         Rating(true, true, false, 5),
         {false, false, true},
         true,
         shownNow},
        {"gold or silver, asked, four levels since",
         store,
         Rating(true, true, false, 4),
         {false, false, true},
         false,
         Rating(true, true, false, 4)},
        {"no trigger", store, Rating(true, true, false, 9), {}, false, Rating(true, true, false, 9)},
        {"don't ask again",
         store,
         Rating(true, false, false, 9),
         {true, true, true},
         false,
         Rating(true, false, false, 9)},
        {"already rated",
         store,
         Rating(true, true, true, 9),
         {true, true, true},
         false,
         Rating(true, true, true, 9)},
        {"intern edition", "com.hallowgrit.intern", FRESH, {true, false, false}, false, FRESH},
        {"alternative store", "com.hallowgrit.alternativestore", FRESH, {true, false, false}, false, FRESH},
        {"research edition counts as a store", RESEARCH_ID, FRESH, {true, false, false}, true, shownNow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case saved. SaveRating then creates the directory again.
        std::filesystem::remove_all(dataDir);
        SaveRating(c.saved, c.appId);
        MapLevelSelector* map = OpenMap(c.flags, c.appId);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(PopupShown(), c.shown);
        EXPECT_EQ(map->IsPopupShown(), c.shown) << "the overlay and the map's scrolling";
        EXPECT_EQ(SavedRating(c.appId), c.after);
    }
}

TEST_F(RateUsPopupTest, ManyHeartsAskTheStoreForAReviewAndFewOpenTheForm) {
    struct Case {
        const char* name;
        int heart; // the heart tapped, 1 to 5; 0 for none
        // The count the popup should hold after the tap. Untouched hearts count as five, so
        // validating at once gives the highest rating.
        int given;
        bool review;
    };
    const Case cases[] = {
        {"validate without touching a heart", 0, 5, true},
        {"four hearts", 4, 4, true},
        {"three hearts", 3, 3, false},
        {"one heart", 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also removes the event and review files, so the counts of exactly one further down
        // belong to this case alone.
        std::filesystem::remove_all(dataDir);
        SaveRating(FRESH);
        MapLevelSelector* map = OpenMap({true, false, false});
        ASSERT_NE(map, nullptr);
        ASSERT_TRUE(PopupShown());
        WaitForArms(RateUsTemplates::VALIDATE_BUTTON, RateUsTemplates::LATER_BUTTON);
        if (c.heart > 0)
            Tap(RateUsTemplates::HEART_PREFIX + std::to_string(c.heart));
        EXPECT_EQ(Hearts()->heartsCount(), c.given);
        // The hearts fill from the left: with 3 given, indices 0 to 2 are on and 3 and 4 are off.
        for (int j = 0; j < 5; ++j)
            EXPECT_EQ(Hearts()->Hearts[static_cast<size_t>(j)].Get()->sprite(),
                      j < c.given ? HeartsViewManager::HEART_ON : HeartsViewManager::HEART_OFF)
                << "heart " << j + 1;
        Tap("RateUsValidate");
        // The rating event is expected on both paths, whether the hearts lead to the store or to
        // the form.
        const auto rated = Events("AppRated");
        ASSERT_EQ(rated.size(), 1u);
        EXPECT_EQ(rated[0]["parameters"]["HeartsGiven"], c.given);
        if (c.review) {
            EXPECT_EQ(TextOf(Hearts()->ValidateButtonText), Shown(HeartsViewManager::THANKS_TEXT));
            // The thanks is checked first because it is visible only while the popup is still up.
            // Closing may take up to 60 * 2 = 120 steps.
            ASSERT_TRUE(RunUntil([] { return !PopupShown(); }, 60 * 2))
                << "the popup stayed after the review";
            EXPECT_EQ(ReviewsLaunched(), 1);
            EXPECT_FALSE(map->IsPopupShown());
        } else {
            EXPECT_EQ(ReviewsLaunched(), 0);
            // The form belongs to the same popup: the popup stays, the hearts view goes off, the
            // feedback view comes on and takes over the number of hearts.
            EXPECT_TRUE(PopupShown());
            EXPECT_FALSE(Hearts()->gameObject().activeSelf());
            EXPECT_TRUE(Feedback()->gameObject().activeSelf());
            EXPECT_EQ(Feedback()->HeartsCount, c.given);
        }
    }
}

TEST_F(RateUsPopupTest, DontAskAgainThenCloseStopsThePopupForGood) {
    SaveRating(FRESH);
    MapLevelSelector* map = OpenMap({true, false, false});
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(PopupShown());
    WaitForArms(RateUsTemplates::VALIDATE_BUTTON, RateUsTemplates::LATER_BUTTON);
    EXPECT_EQ(TextOf(Hearts()->LaterButtonText), Shown(HeartsViewManager::LATER_TEXT));
    // These hearts are chosen but never validated, so the saved record must still say not rated at
    // the end.
    Tap(RateUsTemplates::HEART_PREFIX + std::string("4"));
    EXPECT_TRUE(std::filesystem::exists(Shoot(root / "rating-popup.png", "rating-popup.png")));
    Tap(RateUsTemplates::DONT_ASK_AGAIN);
    EXPECT_EQ(Hearts()->DontAskAgainCheckbox.Get()->sprite(), HeartsViewManager::CHECKBOX_ON);
    EXPECT_EQ(TextOf(Hearts()->LaterButtonText), Shown(HeartsViewManager::CLOSE_TEXT));
    // The box is tapped three times in all: on, off and on again. The label has to follow each
    // change, and the last tap leaves it on for the closing.
    Tap(RateUsTemplates::DONT_ASK_AGAIN);
    EXPECT_EQ(Hearts()->DontAskAgainCheckbox.Get()->sprite(), HeartsViewManager::CHECKBOX_OFF);
    EXPECT_EQ(TextOf(Hearts()->LaterButtonText), Shown(HeartsViewManager::LATER_TEXT));
    Tap(RateUsTemplates::DONT_ASK_AGAIN);
    Tap(HeartsViewManager::LATER_TEXT); // the label keeps its object's name
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(map->IsPopupShown());
    // The asked mark comes from the popup having been shown, the false keepAsking from the box.
    EXPECT_EQ(SavedRating(), Rating(true, false, false, 0));
    const auto declined = Events("AppNotRated");
    ASSERT_EQ(declined.size(), 1u);
    // The parameter is logged as the text "True", not as a JSON boolean.
    EXPECT_EQ(declined[0]["parameters"]["DontAskForRatingAgain"], "True");
    EXPECT_FALSE(RateStateManager::Instance().CanRateApp());

    // The data directory is kept this time, so the new run loads the refusal from disk. All three
    // triggers are set, and none may bring the popup back. The map pointer from the first run is
    // no longer valid after this call.
    OpenMap({true, true, true});
    EXPECT_FALSE(PopupShown()) << "asked again after don't-ask-again";
}

TEST_F(RateUsPopupTest, AFailingStoreReviewLeavesThePopupOpenForTheLaterButton) {
    SaveRating(FRESH);
    MapLevelSelector* map = OpenMap({true, false, false});
    ASSERT_NE(map, nullptr);
    FailingReviewService& store = failingStore;
    // Swapped in after the map is open and before the tap on validate, which is what sends the
    // request.
    engine::ReviewService::SetInstance(&store);
    WaitForArms(RateUsTemplates::VALIDATE_BUTTON, RateUsTemplates::LATER_BUTTON);
    Tap("RateUsValidate");
    // Gives the popup time to close by mistake; checking right after the tap would prove little.
    Frames(60);
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(store.launches, 0) << "a failed request launches nothing";
    // The thanks is for the rating given, so it appears although the store's request failed.
    EXPECT_EQ(TextOf(Hearts()->ValidateButtonText), Shown(HeartsViewManager::THANKS_TEXT));
    Tap(HeartsViewManager::LATER_TEXT);
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(map->IsPopupShown());
}

// Like the hearts, the taller feedback form stands below the map's top bar: the medal counter
// never shows above the form's edge.
TEST_F(RateUsPopupTest, NeitherViewOfThePopupReachesTheMapsTopBar) {
    SaveRating(FRESH);
    ASSERT_NE(OpenMap({true, false, false}), nullptr);
    // Uses EXPECT because a fatal assertion cannot return from a function that has a result. A
    // missing object gives an empty rectangle.
    auto screenRect = [](const char* name) {
        engine::GameObject* object = FindObject(name);
        EXPECT_NE(object, nullptr) << name;
        return object != nullptr ? object->GetComponent<engine::RectTransform>()->GetScreenRect()
                                 : engine::Rect{};
    };
    const engine::Rect bar = screenRect("TopBar");
    // An empty rectangle for the bar would make the comparisons below meaningless, so its height
    // is checked first.
    ASSERT_GT(bar.height, 0.0f);
    // The y axis points up: a plate is clear of the bar when its top edge lies below the bar's
    // bottom edge. The hearts are measured before the form replaces them.
    EXPECT_LT(screenRect("HeartsPlate").yMax(), bar.yMin());
    OpenFeedbackForm(2);
    EXPECT_LT(screenRect("FeedbackPlate").yMax(), bar.yMin()) << "the form's plate runs into the top bar";
}

TEST_F(RateUsPopupTest, TheFeedbackMailReachesTheMakersOverStartTls) {
    ServeMail("localhost");
    RecordingMailService& mail = recordedMail;
    OpenFormSendingThrough(mail, 1);
    // Reasons are numbered from 1 in their names, so the third one is index 2 in the checkbox loop
    // below.
    Tap(RateUsTemplates::REASON_PREFIX + std::string("3"));
    EXPECT_EQ(Feedback()->GetFeedbackRecap(), "Bug");
    for (int j = 0; j < 5; ++j)
        EXPECT_EQ(Feedback()->FeedbackCheckboxes[static_cast<size_t>(j)].Get()->sprite(),
                  j == 2 ? FeedbackViewManager::CHECKBOX_ON : FeedbackViewManager::CHECKBOX_OFF);
    // The accented letters check that the text survives the trip through the mail's encoding
    // unchanged.
    const std::string comment = "Le niveau 3 va trop vite, même au début";
    const std::string email = "ada.player@example.test";
    Type(RateUsTemplates::COMMENT_INPUT, comment);
    Type(RateUsTemplates::EMAIL_INPUT, email);
    EXPECT_TRUE(std::filesystem::exists(Shoot(root / "feedback-mail.png", "feedback-mail.png")));
    Tap("FeedbackSend");
    ASSERT_EQ(mail.sends.size(), 1u);
    // Wait blocks until the send has ended, but the form learns of it only when frames run. That
    // is why a frame follows before the label is read.
    mail.sends[0]->Wait();
    ASSERT_EQ(mail.sends[0]->state(), engine::MailSend::State::Sent) << mail.sends[0]->error();
    Frames(1);
    EXPECT_EQ(TextOf(Feedback()->SendButtonText), Shown(FeedbackViewManager::THANKS_TEXT));
    // The thanks stands only briefly: it is read one frame after the answer, and two frames later
    // the popup must be gone. Running more frames before the label check would miss it.
    Frames(2);
    EXPECT_FALSE(PopupShown()) << "a sent mail closes the popup";
    const auto mails = server->Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0]["from"], SmtpTestServer::ACCOUNT);
    EXPECT_EQ(mails[0]["to"], nlohmann::json::array({RECIPIENT}));
    EXPECT_TRUE(mails[0]["tls"].get<bool>());
    // One heart gives the singular "star", and the chosen reason stands in the parentheses.
    EXPECT_EQ(SmtpTestServer::HeaderOf(mails[0], "Subject"), "1 star (Bug)");
    EXPECT_EQ(SmtpTestServer::BodyOf(mails[0]), "Commentaire : " + comment + "\nEmail : " + email);
    ExpectNothingSecretLogged({comment, email});
}

TEST_F(RateUsPopupTest, AFailedSendShowsAFailureAndLeavesTheFormOpen) {
    // An authority the game does not trust signed the server's certificate.
    ServeMail("untrusted");
    RecordingMailService& mail = recordedMail;
    OpenFormSendingThrough(mail, 3);
    const std::string comment = "les ennemis sont trop rapides";
    Type(RateUsTemplates::COMMENT_INPUT, comment);
    // Kept from before the tap, since the button must show this same label again once the send has
    // failed.
    const std::string sendLabel = TextOf(Feedback()->SendButtonText);
    Tap("FeedbackSend");
    ASSERT_EQ(mail.sends.size(), 1u);
    mail.sends[0]->Wait();
    Frames(3);
    EXPECT_EQ(mail.sends[0]->state(), engine::MailSend::State::Failed);
    EXPECT_TRUE(PopupShown()) << "a failed send closed the popup";
    EXPECT_TRUE(Feedback()->gameObject().activeSelf());
    EXPECT_TRUE(Feedback()->FailureText.Get()->gameObject().activeSelf());
    EXPECT_EQ(TextOf(Feedback()->FailureText), Shown(FeedbackViewManager::FAILURE_TEXT));
    EXPECT_EQ(TextOf(Feedback()->SendButtonText), sendLabel) << "no thanks for a failed send";
    // The refusal has to come before the message is handed over, so the server must hold no mail.
    EXPECT_TRUE(server->Mails().empty());
    EXPECT_TRUE(Logged("Feedback mail not sent"));
    ExpectNothingSecretLogged({comment});

    // Without the settings (as shipped) the mail is off: said in the log, and the form says plainly
    // that this copy sends nothing, not to check the connection and try again.
    for (const char* variable : MAIL_VARIABLES)
        ::unsetenv(variable);
    // Emptied so that the log check at the end can match only the second attempt. Unsetting the
    // variables between two taps works because the settings are looked up again for the later
    // send.
    logs.clear();
    Tap("FeedbackSend");
    EXPECT_EQ(mail.sends.size(), 1u) << "nothing to send to";
    EXPECT_TRUE(PopupShown());
    EXPECT_TRUE(Feedback()->FailureText.Get()->gameObject().activeSelf());
    // If both texts were the same, the next check could not tell which of the two messages the
    // form shows.
    EXPECT_NE(Shown(FeedbackViewManager::NOT_CONFIGURED_TEXT), Shown(FeedbackViewManager::FAILURE_TEXT));
    EXPECT_EQ(TextOf(Feedback()->FailureText), Shown(FeedbackViewManager::NOT_CONFIGURED_TEXT));
    EXPECT_TRUE(Logged(FeedbackMailSettings::HOST_VARIABLE));
}

// The failure line shows only once a send has failed, and goes as the next send starts.
TEST_F(RateUsPopupTest, TheSendButtonDoesNothingWhileASendRuns) {
    ::setenv(FeedbackMailSettings::HOST_VARIABLE, "mail.hallowgrit.test", 1);
    ::setenv(FeedbackMailSettings::FROM_VARIABLE, SmtpTestServer::ACCOUNT, 1);
    ::setenv(FeedbackMailSettings::PASSWORD_VARIABLE, SmtpTestServer::PASSWORD, 1);
    ::setenv(FeedbackMailSettings::TO_VARIABLE, RECIPIENT, 1);
    // The port and the CA file stay unset in this test, and the mail still counts as configured.
    HeldMailService& mail = heldMail;
    OpenFormSendingThrough(mail, 2);
    // Looks the form up on each call and also takes its parents into account, so a failure line
    // inside a hidden view does not count as shown.
    auto failureShown = [] { return Feedback()->FailureText.Get()->gameObject().activeInHierarchy(); };
    EXPECT_FALSE(failureShown()) << "a failure before any send";
    Tap("FeedbackSend");
    Tap("FeedbackSend");
    // Taps are tried both right after the first one and 30 frames later, so a button that only
    // ignored quick double taps would be caught.
    Frames(30);
    Tap("FeedbackSend");
    ASSERT_EQ(mail.sends.size(), 1u) << "the send button worked while sending";
    EXPECT_TRUE(Feedback()->IsSending());
    EXPECT_FALSE(failureShown()) << "a failure shown while the first send runs";
    // With two hearts the word is plural, and with no reason ticked the parentheses stay empty.
    EXPECT_EQ(mail.messages[0].subject, "2 stars ()");
    EXPECT_TRUE(PopupShown());
    // Ends the held send as a failure. The form has to notice it within the next three frames and
    // free the button.
    mail.sends[0]->Finish("Login denied");
    Frames(3);
    EXPECT_TRUE(PopupShown());
    EXPECT_FALSE(Feedback()->IsSending());
    EXPECT_TRUE(failureShown());
    Tap("FeedbackSend");
    ASSERT_EQ(mail.sends.size(), 2u) << "a failed send leaves the button ready to try again";
    EXPECT_TRUE(Feedback()->IsSending());
    EXPECT_FALSE(failureShown()) << "the last failure stays up during the retry";
    // An empty error text ends the retry as sent, which closes the popup after the brief thanks.
    mail.sends[1]->Finish("");
    Frames(4);
    EXPECT_FALSE(PopupShown());
}

} // namespace
} // namespace game::frontendtest
