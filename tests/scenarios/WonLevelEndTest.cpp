// The end of a won level, played whole in the level scene by an on-beat player: the last step's
// grade flies its whole pop-in, the camera rides down the tower with nothing of the won-level
// interface on screen, the games platform's question (when the platform is on) comes before that
// interface as one dialog holding its answers, and the interface then slides in once from the top.
// The question's picture goes to docs/games-platform-question.png when HG_WRITE_DOCS is set.

#include "LevelScenarioSupport.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "frame/widgets/AnimatedButton.h"
#include "frame/widgets/MenuButton.h"
#include "level/celebration/LevelCelebrationManager.h"
#include "level/controls/InGameControlsManager.h"
#include "level/controls/ScoreGainFeedbackView.h"
#include "level/manager/GamesPlatformDialogBuilder.h"
#include "services/AndroidGamesPlatformManager.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestPaths.h"

#include <cstdlib>
#include <utility>

namespace game::scenarios {
namespace {

using State = AbstractPlayableManager::State;

/// An interface object's rectangle on screen while it is drawn (active, its image on), else none.
std::optional<engine::Rect> DrawnRect(engine::GameObject* object) {
    if (object == nullptr || !object->activeInHierarchy())
        return std::nullopt;
    auto* image = object->GetComponent<engine::Image>();
    auto* rect = object->GetComponent<engine::RectTransform>();
    if (image == nullptr || !image->isActiveAndEnabled() || image->color().a <= 0.0f || rect == nullptr)
        return std::nullopt;
    return rect->GetScreenRect();
}

bool OnScreen(const std::optional<engine::Rect>& rect) {
    return rect && rect->xMax() > 0.0f && rect->xMin() < static_cast<float>(engine::Screen::width()) &&
           rect->yMax() > 0.0f && rect->yMin() < static_cast<float>(engine::Screen::height());
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.xMin() >= outer.xMin() && inner.xMax() <= outer.xMax() && inner.yMin() >= outer.yMin() &&
           inner.yMax() <= outer.yMax();
}

engine::GameObject* PlateOf(AnimatedButton* arm) {
    engine::Transform* plate =
        arm != nullptr ? arm->transform().Find(std::string(AnimatedButton::BUTTON_SCREW_POINT) + "/Button")
                       : nullptr;
    return plate != nullptr ? &plate->gameObject() : nullptr;
}

/// What the end of a won level showed, frame by frame.
struct EndLog {
    // The step pop-in: the frame its last flight began, and the frames it was drawn since.
    uint64_t lastPopInFrame = 0;
    bool lastPopInAfterLastStep = false;
    int lastPopInDrawnFrames = 0;
    PerformanceGrade lastGrade = PerformanceGrade::MISS;
    // The won-level interface.
    uint64_t celebrationFrame = 0;       // the celebration object switched on
    uint64_t reviewFrame = 0;            // the ceremony started (its skip button shown)
    int interfaceFramesBeforeReview = 0; // counter or medal slots on screen before the ceremony
    int interfaceFramesInDialog = 0;     // the same while the games platform's question shows
    int counterFrames = 0;               // the counter on screen during the ceremony
    float highestCounterJump = 0.0f;     // the largest upward step of the counter between two frames
    std::optional<float> lastCounterY;
    // The games platform's question.
    int dialogFrames = 0;
    bool answered = false;
    std::optional<engine::Rect> plate, message, yes, no;
    std::string shot;
};

/// Reads the running scene after every frame of a won level's end.
class EndWatcher {
public:
    explicit EndWatcher(EndLog& log, std::filesystem::path folder) : log(log), folder(std::move(folder)) {}

    void operator()(LevelManager& manager) {
        const uint64_t frame = engine::Engine::Current().FrameCount();
        WatchPopIn(manager, frame);
        WatchDialog(manager, frame);
        WatchInterface(manager, frame);
    }

private:
    void WatchPopIn(LevelManager& manager, uint64_t frame) {
        if (!popIn.Get()) {
            engine::GameObject* controls = manager.ControlsManagerGameObject.Get();
            auto* inGame = controls != nullptr ? controls->GetComponent<InGameControlsManager>() : nullptr;
            if (inGame != nullptr && inGame->ScoreGainFeedbackViewGameObject.Get() != nullptr)
                popIn = inGame->ScoreGainFeedbackViewGameObject.Get();
        }
        engine::GameObject* object = popIn.Get();
        auto* view = object != nullptr ? object->GetComponent<ScoreGainFeedbackView>() : nullptr;
        if (view == nullptr)
            return;
        const std::shared_ptr<engine::Sequence>& flight = view->showAndMoveSequence();
        if (flight && flight != lastFlight.lock()) {
            lastFlight = flight;
            log.lastPopInFrame = frame;
            log.lastPopInDrawnFrames = 0;
            log.lastGrade = view->performanceGrade();
            const State state = manager.GetCurrentState();
            log.lastPopInAfterLastStep = state == State::WAITING_FOR_LAST_EVALUATION || state == State::DONE;
        }
        if (OnScreen(DrawnRect(view->PerformanceGradeGameObject.Get())))
            ++log.lastPopInDrawnFrames;
    }

    void WatchDialog(LevelManager& manager, uint64_t frame) {
        engine::GameObject* dialog = manager.GamesPlatformPermissionDialogGameObject.Get();
        if (dialog == nullptr || !dialog->activeInHierarchy())
            return;
        // The player reads the question while the arms swing out, then says no.
        if (++log.dialogFrames != static_cast<int>(FPS * 1.7f) || log.answered)
            return;
        engine::Transform* plate = dialog->transform().Find(GamesPlatformDialogBuilder::PLATE_NAME);
        log.plate = DrawnRect(plate != nullptr ? &plate->gameObject() : nullptr);
        engine::Transform* message =
            plate != nullptr ? plate->Find("GamesPlatformPermissionQuestion") : nullptr;
        if (auto* rect =
                message != nullptr ? message->gameObject().GetComponent<engine::RectTransform>() : nullptr)
            log.message = rect->GetScreenRect();
        log.yes = DrawnRect(PlateOf(manager.GamesPlatformYesButton.Get()));
        log.no = DrawnRect(PlateOf(manager.GamesPlatformNoButton.Get()));
        log.shot = (folder / "games-platform-question.png").string();
        if (auto* renderer = engine::Engine::Current().GetSystem<engine::Renderer>())
            renderer->RequestScreenshot(log.shot);
        engine::ScriptedInputSource* script = RunningInputScript();
        std::optional<engine::Vec2> at = ScreenCentreOf(PlateOf(manager.GamesPlatformNoButton.Get()));
        if (script != nullptr && at)
            script->Tap(engine::ScriptedInputSource::When::AtFrame(frame + 2),
                        engine::ScriptedInputSource::Point::Pixels(at->x, at->y));
        log.answered = true;
    }

    void WatchInterface(LevelManager& manager, uint64_t frame) {
        engine::GameObject* holder = manager.LevelCelebrationManagerGameObject.Get();
        auto* ceremony = holder != nullptr ? holder->GetComponent<LevelCelebrationManager>() : nullptr;
        if (ceremony == nullptr || !holder->activeInHierarchy())
            return;
        if (log.celebrationFrame == 0)
            log.celebrationFrame = frame;
        AnimatedButton* skip = ceremony->SkipButton.Get();
        if (log.reviewFrame == 0 && skip != nullptr && skip->IsShown())
            log.reviewFrame = frame;
        const std::optional<engine::Rect> counter =
            DrawnRect(ceremony->InterfaceWonLevelCounterGameObject.Get());
        bool slots = false;
        // Each flying medal stands beside its empty slot, which bears the medal's name.
        const std::pair<engine::Handle<engine::GameObject>, const char*> medals[] = {
            {ceremony->BronzeMedalGameObject, "BronzeMedal"},
            {ceremony->SilverMedalGameObject, "SilverMedal"},
            {ceremony->GoldMedalGameObject, "GoldMedal"}};
        for (const auto& [medal, slotName] : medals)
            if (engine::GameObject* flight = medal.Get())
                if (engine::Transform* slot = flight->transform().parent()->Find(slotName))
                    slots = slots || OnScreen(DrawnRect(&slot->gameObject()));
        const bool shown = OnScreen(counter) || slots;
        engine::GameObject* dialog = manager.GamesPlatformPermissionDialogGameObject.Get();
        if (shown && dialog != nullptr && dialog->activeInHierarchy())
            ++log.interfaceFramesInDialog;
        if (log.reviewFrame == 0) {
            log.interfaceFramesBeforeReview += shown ? 1 : 0;
            return;
        }
        if (!OnScreen(counter) || ceremony->IsWaitingForTheCut())
            return;
        ++log.counterFrames;
        const float y = counter->center().y;
        if (log.lastCounterY)
            log.highestCounterJump = std::max(log.highestCounterJump, y - *log.lastCounterY);
        log.lastCounterY = y;
    }

    EndLog& log;
    std::filesystem::path folder;
    engine::Handle<engine::GameObject> popIn;
    std::weak_ptr<engine::Sequence> lastFlight;
};

void ExpectTheEndOfAWin(const LevelRun& run, const EndLog& log) {
    ASSERT_TRUE(run.reachedRecap) << run.failure;
    EXPECT_EQ(run.state, State::DONE_WON);

    // The last step's grade is read for its whole pop-in (2.2 s, its fade-out the last 0.2 s).
    EXPECT_TRUE(log.lastPopInAfterLastStep) << "the last pop-in is the last step's";
    EXPECT_EQ(log.lastGrade, PerformanceGrade::PERFECT);
    EXPECT_GE(log.lastPopInDrawnFrames, static_cast<int>(FPS * 2.0f))
        << "the last grade was on screen for " << log.lastPopInDrawnFrames / FPS << " s";

    // Nothing of the won-level interface during the ride down the tower; then it slides in once.
    ASSERT_NE(log.celebrationFrame, 0u);
    ASSERT_GT(log.reviewFrame, log.celebrationFrame);
    EXPECT_EQ(log.interfaceFramesBeforeReview, 0)
        << "the counter or the medal slots showed before the ceremony, over "
        << (log.reviewFrame - log.celebrationFrame) / FPS << " s of ride";
    EXPECT_GT(log.counterFrames, static_cast<int>(FPS));
    // It comes down from the top: OutBack's overshoot rises it back by a few pixels, never a jump.
    EXPECT_LT(log.highestCounterJump, 60.0f) << "the counter jumped up on its way in";
}

/// Level_01 Easy played on the beat to its recap, the end watched.
LevelRun PlayWonLevel(const TempFolder& folder, EndLog& log) {
    const LevelTiming timing = TimingOf("Level_01", Difficulty::Easy);
    EndWatcher watcher(log, folder.path);
    return PlayLevel("0:1:Easy", OnBeatPlayer(timing), folder.path, 7, {},
                     [&](LevelManager& manager) { watcher(manager); });
}

TEST(WonLevelEndTest, TheLastGradeFliesWholeAndTheWonInterfaceSlidesInOnceAfterTheRide) {
    TempFolder folder("won-end");
    EndLog log;
    LevelRun run = PlayWonLevel(folder, log);
    ExpectTheEndOfAWin(run, log);
    EXPECT_EQ(log.dialogFrames, 0) << "the games platform is off";
}

TEST(WonLevelEndTest, TheGamesPlatformQuestionIsOneDialogThatComesBeforeTheWonInterface) {
    game::testing::ScopedEnvironment platform(AndroidGamesPlatformManager::SETTING_VARIABLE, "on");
    TempFolder folder("won-question");
    EndLog log;
    LevelRun run = PlayWonLevel(folder, log);
    ASSERT_TRUE(log.answered) << "no question after the first win";
    ExpectTheEndOfAWin(run, log);
    EXPECT_EQ(log.interfaceFramesInDialog, 0) << "the question showed over the won-level interface";

    // One plate at the screen's centre holds the question and both answers, one above the other.
    ASSERT_TRUE(log.plate && log.message && log.yes && log.no) << "a part of the dialog is not drawn";
    const float centreX = static_cast<float>(engine::Screen::width()) * 0.5f;
    EXPECT_NEAR(log.plate->center().x, centreX, 2.0f);
    EXPECT_NEAR(log.plate->center().y, static_cast<float>(engine::Screen::height()) * 0.5f, 2.0f);
    EXPECT_TRUE(Inside(*log.message, *log.plate)) << "the question sticks out of its plate";
    for (const engine::Rect* answer : {&*log.yes, &*log.no}) {
        EXPECT_TRUE(Inside(*answer, *log.plate)) << "an answer hangs outside the dialog";
        EXPECT_NEAR(answer->center().x, centreX, 10.0f) << "an answer is off centre";
        EXPECT_LT(answer->yMax(), log.message->yMin()) << "an answer overlaps the question";
    }
    EXPECT_LT(log.no->yMax(), log.yes->yMin()) << "yes above no, apart";

    engine::test::Picture picture(log.shot);
    ASSERT_TRUE(picture.ok()) << "no picture of the question";
    if (const char* docs = std::getenv("HG_WRITE_DOCS"); docs != nullptr && *docs != '\0')
        std::filesystem::copy_file(log.shot,
                                   game::testing::SourceDir() / "docs" / "games-platform-question.png",
                                   std::filesystem::copy_options::overwrite_existing);
}

} // namespace
} // namespace game::scenarios
