// The won-level ceremony on its own: the counter's medal stages against the thresholds, the world
// slowed to a tenth while a medal flies, one ribbon cut however the swipes come, and a skip in
// every stage of it.

#include "level/celebration/LevelCelebrationManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "frame/touch/SwipeDetector.h"
#include "frame/widgets/AnimatedButton.h"
#include "level/celebration/CelebrationTemplates.h"
#include "tests/level/celebration/CelebrationTestFixture.h"
#include "tests/support/SceneObjects.h"

#include <algorithm>
#include <functional>

namespace game::testing {
namespace {

// One final score and what it must lead to under Start's thresholds. The name becomes the suffix
// of the test's name.
struct StageCase {
    const char* name;
    int score;
    int medals;
    int nailStacks; // a stack comes with the first count past each threshold
};

class CelebrationStagesTest : public CelebrationTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(CelebrationStagesTest, TheCounterWinsAMedalAtEachThresholdReachedThenShowsTheBanner) {
    const StageCase& c = GetParam();
    LevelCelebrationManager* celebration = Start(c.score);
    ASSERT_NE(celebration, nullptr);
    // Once the banner waits, the counting and the medals are over, so the values read below are
    // final. The 40 s are a limit, not an expected duration.
    ASSERT_TRUE(RunUntil([&] { return celebration->IsWaitingForTheCut(); }, 40.0f))
        << "the banner never waited";
    EXPECT_EQ(celebration->MedalsShown(), c.medals);
    int stacks = 0;
    // The stacks all exist from the start, and the active ones are those the counter has brought
    // out.
    for (const engine::Handle<engine::GameObject>& stack : celebration->NailsStacksGameObject)
        stacks += stack.Get()->activeSelf() ? 1 : 0;
    EXPECT_EQ(stacks, c.nailStacks);
    EXPECT_EQ(celebration->machineScoreView()->shownScore(), c.score);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The gauge never passes the maximum, and the counter never stops short of the score.
    EXPECT_LE(celebration->rewardsGaugeView()->GetCurrentPoints(), 400);
    // Waiting for the cut is not yet the end; the listener hears of it only after a cut or a skip.
    EXPECT_EQ(listener.done, 0);
}

// Reaching a threshold wins its medal, but a stack needs a count past it. With 60 the count has
// passed zero only: one stack, no medal. With 100 bronze is won and there is still one stack; 150
// passes bronze and brings the second. Neither 350 nor 520 adds anything to the three of each, and
// a score of zero never counts at all.
INSTANTIATE_TEST_SUITE_P(
    Scores, CelebrationStagesTest,
    ::testing::Values(StageCase{"BelowBronze", 60, 0, 1}, StageCase{"OnBronze", 100, 1, 1},
                      StageCase{"BetweenBronzeAndSilver", 150, 1, 2}, StageCase{"OnSilver", 200, 2, 2},
                      StageCase{"OnGold", 300, 3, 3}, StageCase{"BetweenGoldAndMax", 350, 3, 3},
                      StageCase{"OnMax", 400, 3, 3}, StageCase{"AboveMax", 520, 3, 3},
                      StageCase{"Zero", 0, 0, 0}),
    [](const ::testing::TestParamInfo<StageCase>& info) { return std::string(info.param.name); });

// Both windows have the same 9:16 shape, one at half the size of the other, so the checks on the
// flight are made against the screen or the slot and not against fixed pixels.
struct FlightWindow {
    const char* name;
    int width, height;
};

class CelebrationFlightTest : public CelebrationTest, public ::testing::WithParamInterface<FlightWindow> {};

TEST_P(CelebrationFlightTest, TheWorldRunsAtATenthWhileAMedalFliesAndTheMedalAtNormalSpeed) {
    // Resized before Start, so that the celebration is built for this window and not for the 1080
    // x 1920 of SetUp.
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    // With 150 only bronze is won, so there is a single slowdown and the loop below covers exactly
    // one flight.
    LevelCelebrationManager* celebration = Start(150);
    ASSERT_NE(celebration, nullptr);
    // RunUntil stops right after the frame that slowed the world, so the frames counted below
    // start with the flight.
    ASSERT_TRUE(RunUntil([] { return engine::Time::timeScale() < 1.0f; }, 10.0f)) << "no medal flew";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), LevelCelebrationManager::TIME_PAUSE_FACTOR);
    // The medal counts as shown from the start of its flight, not from its landing.
    EXPECT_EQ(celebration->MedalsShown(), 1);
    auto* flash = celebration->BronzeMedalGameObject.Get()->transform().Find("FlashFx");
    ASSERT_NE(flash, nullptr);
    auto* flashImage = flash->gameObject().GetComponent<engine::Image>();
    engine::Transform& flight = celebration->BronzeMedalGameObject.Get()->transform();
    auto* medalImage = flight.Find("Medal")->gameObject().GetComponent<engine::Image>();
    // Kept from before the first slowed frame, to tell when the medal begins to move.
    const engine::Vec3 start = flight.localPosition();
    // Where the medal shows on the screen (pixels, y up), and the slot it flies to.
    auto* flightRect = flight.gameObject().GetComponent<engine::RectTransform>();
    engine::GameObject* slot = SceneObjects::FindIn(*root, "BronzeMedal");
    ASSERT_NE(slot, nullptr) << "no slot for the bronze medal";
    auto* slotRect = slot->GetComponent<engine::RectTransform>();
    auto heightOnScreen = [](engine::RectTransform* rect) { return rect->GetScreenRect().center().y; };
    const float slotY = heightOnScreen(slotRect);
    // Here and in the variables below -1 means "not seen yet". A phase that never comes keeps it
    // and fails its check: -1 / 60 is nowhere near 0.2.
    float fadeInY = -1.0f;
    float pauseX = -1.0f;
    float pauseY = -1.0f;
    float lowestY = heightOnScreen(flightRect);
    float highestY = lowestY;
    float lastY = lowestY;
    int downFrames = 0;
    int slowFrames = 0;
    int flashFrame = -1;
    int shownFrame = -1;
    int growFrame = -1;
    int moveFrame = -1;
    // The frame limit keeps a medal that never lands from hanging the test. A proper flight takes
    // about 114 frames, so running into 1000 fails the check on the duration.
    while (engine::Time::timeScale() < 1.0f && slowFrames < 1000) {
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
        Tick();
        // A frame is a full sixtieth of a second whatever the time scale, so this counts real
        // time.
        ++slowFrames;
        const float y = heightOnScreen(flightRect);
        // Overwritten on each half transparent frame, so it ends up as the height at the end of
        // the fade.
        if (medalImage->color().a > 0.0f && medalImage->color().a < 1.0f)
            fadeInY = y;
        // Only the first frame with the flash counts, as it marks the arrival at the pause.
        if (flashFrame < 0 && flashImage->enabled()) {
            flashFrame = slowFrames;
            pauseX = flightRect->GetScreenRect().center().x;
            pauseY = y;
        }
        // The hundredth of a pixel keeps float noise from counting as a fall.
        if (y < lastY - 0.01f)
            ++downFrames;
        lowestY = std::min(lowestY, y);
        highestY = std::max(highestY, y);
        lastY = y;
        if (shownFrame < 0 && medalImage->color().a >= 1.0f)
            shownFrame = slowFrames;
        if (growFrame < 0 && flight.localScale().x > 1.0f)
            growFrame = slowFrames;
        if (moveFrame < 0 && flight.localPosition().y != start.y)
            moveFrame = slowFrames;
    }
    // Its way up the screen: it fades in low, below the centre, then only ever rises, through the
    // pause, into its slot at the top.
    const float screenWidth = static_cast<float>(engine::Screen::width());
    const float screenHeight = static_cast<float>(engine::Screen::height());
    EXPECT_GE(fadeInY, 0.0f) << "it never faded in";
    EXPECT_LT(fadeInY, screenHeight / 2.0f) << "it fades in below the centre of the screen";
    // A third of the height is 640 pixels in the large window and 320 in the small one.
    EXPECT_LT(fadeInY, screenHeight / 3.0f) << "it fades in low on the screen";
    EXPECT_EQ(downFrames, 0) << "the medal came down on its way from " << lowestY << " to " << highestY;
    EXPECT_GT(pauseY, fadeInY) << "it rises to its pause";
    EXPECT_LT(pauseY, slotY) << "it pauses below its slot";
    // It pauses, and flashes, at the centre of the screen, not under its slot.
    EXPECT_NEAR(pauseX, screenWidth / 2.0f, 1.0f) << "it pauses off the screen's centre";
    EXPECT_NEAR(pauseY, screenHeight / 2.0f, 1.0f) << "it pauses off the screen's centre";
    EXPECT_NEAR(lastY, slotY, 0.5f) << "it ends in its slot";
    // It fades in where it starts over 0.2 s, and only then grows and rises, both at once.
    EXPECT_NEAR(shownFrame / 60.0f, 0.2f, 1.5f / 60.0f);
    EXPECT_GE(growFrame, shownFrame) << "it grows once it has faded in";
    // 0.2 s is 12 frames, and the tolerance of one and a half lets 11 to 13 pass.
    EXPECT_NEAR(growFrame / 60.0f, 0.2f, 1.5f / 60.0f);
    EXPECT_EQ(moveFrame, growFrame) << "it rises as it starts growing";
    // The flash shows when the medal has risen to the centre, 0.5 s after the fade.
    EXPECT_NEAR(flashFrame / 60.0f, 0.7f, 0.05f);
    // Fade 0.2 s, rise 0.5 s, pause 1 s, drop 0.2 s: in real time, as if the world were not slowed.
    EXPECT_NEAR(slowFrames / 60.0f, 1.9f, 0.05f);
    // The loop can also end at its frame limit, so the return to normal speed is checked on its
    // own.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    auto* halo = celebration->BronzeMedalGameObject.Get()->transform().Find("Halo");
    ASSERT_NE(halo, nullptr);
    EXPECT_TRUE(halo->gameObject().GetComponent<engine::Image>()->enabled())
        << "the bronze medal sits in its slot";
}

INSTANTIATE_TEST_SUITE_P(Windows, CelebrationFlightTest,
                         ::testing::Values(FlightWindow{"Reference", 1080, 1920},
                                           FlightWindow{"Small", 540, 960}),
                         [](const ::testing::TestParamInfo<FlightWindow>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(CelebrationTest, OneRibbonCutHoweverLongOrRepeatedTheSwipe) {
    // 120 wins bronze only, which keeps the way to the banner short.
    LevelCelebrationManager* celebration = Start(120);
    ASSERT_NE(celebration, nullptr);
    // A swipe across the ribbon's place before the banner waits does nothing.
    SwipeAcrossRibbon(*celebration, 0.15);
    // Longer than the swipe's 0.15 s, so the swipe has been played to its end and is ignored, not
    // merely unfinished.
    TickSeconds(0.5f);
    EXPECT_FALSE(celebration->IsInaugurated());
    ASSERT_TRUE(RunUntil([&] { return celebration->IsWaitingForTheCut(); }, 40.0f));
    // A slow swipe from edge to edge of the screen, then another one, then a report of points that
    // all lie on the ribbon.
    SwipeAcrossRibbon(*celebration, 0.19, 540.0f);
    TickSeconds(0.4f);
    EXPECT_TRUE(celebration->IsInaugurated());
    SwipeAcrossRibbon(*celebration, 0.15);
    // Calls the handler directly, past the detector, once the ribbon is already cut: this report
    // must not count as another cut.
    celebration->OnPreciseSwipeInProgress({RibbonCentre(*celebration), RibbonCentre(*celebration)}, {1, 0});
    // Leaves time for the end to be reported, and for a second report if one were to come.
    TickSeconds(3.0f);
    EXPECT_EQ(listener.done, 1);
}

TEST_F(CelebrationTest, TheSkipArmSwingsInWithTheReviewAndItsPlateEndsTheCeremony) {
    // Uses Make and not Start, because the arm has to be seen folded between the preparation and
    // the show.
    LevelCelebrationManager* celebration = Make();
    AnimatedButton* skip = celebration->SkipButton.Get();
    ASSERT_NE(skip, nullptr);
    // The plate hangs below the screw point, so its place on the screen follows the swing of the
    // arm.
    engine::Transform* plateTransform =
        skip->transform().Find(std::string(AnimatedButton::BUTTON_SCREW_POINT) + "/Button");
    ASSERT_NE(plateTransform, nullptr);
    auto* plate = plateTransform->gameObject().GetComponent<engine::RectTransform>();
    const engine::Rect screen{0.0f, 0.0f, 1080.0f, 1920.0f};
    root->SetActive(true);
    celebration->PrepareForLevelReview({{LevelRewardType::BRONZE, 100},
                                        {LevelRewardType::SILVER, 200},
                                        {LevelRewardType::GOLD, 300},
                                        {LevelRewardType::MAXSCORE, 400}},
                                       250);
    Tick();
    EXPECT_FALSE(skip->IsShown());
    EXPECT_FALSE(screen.Contains(plate->GetScreenRect().center())) << "folded away off the screen";
    celebration->ShowWonLevel();
    // True as soon as the show begins, while the arm still needs ANIM_DURATION to swing in; its
    // position is therefore checked only after the wait.
    EXPECT_TRUE(skip->IsShown());
    TickSeconds(AnimatedButton::ANIM_DURATION + 0.1f);
    const engine::Rect shown = plate->GetScreenRect();
    EXPECT_TRUE(screen.Contains(shown.center())) << "swung in";
    auto* counter =
        celebration->InterfaceWonLevelCounterGameObject.Get()->GetComponent<engine::RectTransform>();
    EXPECT_FALSE(shown.Contains(counter->GetScreenRect().center())) << "beside the counter, not over it";

    // Aims at the plate where it was measured after the swing; a tap at its folded place would be
    // off the screen.
    input->Tap(Script::When::AtFrame(engine::Time::frameCount() + 1),
               Script::Point::Pixels(shown.center().x, shown.center().y));
    TickSeconds(0.2f);
    EXPECT_EQ(listener.done, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // A ceremony that only seemed to stop would go on counting towards 250 in this time and could
    // reach the banner or report again.
    TickSeconds(10.0f);
    EXPECT_EQ(listener.done, 1) << "the ceremony ended there";
    EXPECT_FALSE(celebration->IsWaitingForTheCut());
}

// In the order in which the ceremony passes through them.
enum class Stage { Counting, MedalFlying, BannerArriving, WaitingForTheCut, AfterTheCut };

// `backKey` chooses OnBackPressed over OnSkipButtonClicked. Both must stop the ceremony, but only
// the skip button reports its end.
struct SkipCase {
    const char* name;
    Stage stage;
    bool backKey;
};

class CelebrationSkipTest : public CelebrationTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(CelebrationSkipTest, ASkipLeavesNoTweenRunningAndReportsTheEndOnce) {
    const SkipCase& c = GetParam();
    // 250 wins two medals, so a skip during the first flight leaves silver still to come, and it
    // would show below if the ceremony went on.
    LevelCelebrationManager* celebration = Start(250);
    ASSERT_NE(celebration, nullptr);
    std::function<bool()> reached;
    switch (c.stage) {
    case Stage::Counting:
        // Past 20 the count is surely under way.
        reached = [&] { return celebration->machineScoreView()->shownScore() > 20; };
        break;
    case Stage::MedalFlying:
        reached = [] { return engine::Time::timeScale() < 1.0f; };
        break;
    case Stage::BannerArriving:
        reached = [&] { return celebration->IsBannerShown(); };
        break;
    case Stage::WaitingForTheCut:
        reached = [&] { return celebration->IsWaitingForTheCut(); };
        break;
    case Stage::AfterTheCut:
        reached = [&] {
            // This condition also does the cutting: RunUntil calls it between frames, and it
            // reports a swipe on the ribbon once the banner waits. The check on IsInaugurated
            // keeps it from reporting again after the cut.
            if (celebration->IsWaitingForTheCut() && !celebration->IsInaugurated())
                celebration->OnPreciseSwipeInProgress({RibbonCentre(*celebration)}, {1, 0});
            return celebration->IsInaugurated();
        };
        break;
    }
    ASSERT_TRUE(RunUntil(reached, 40.0f)) << "never reached the stage";
    if (c.backKey)
        celebration->OnBackPressed();
    else
        celebration->OnSkipButtonClicked();
    // No frame has run since the skip, so the time scale and the tweens must have been cleaned up
    // within the call itself.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0u);
    EXPECT_TRUE(celebration->IsCelebrationDone());
    EXPECT_EQ(listener.done, c.backKey ? 0 : 1);
    // The counter panel may still run up to its target: the ceremony no longer hears it.
    const int medals = celebration->MedalsShown();
    // ASSERT stops at the first bad frame; EXPECT would repeat the same failure for up to some 720
    // frames.
    for (int frame = 0; frame < static_cast<int>(12.0f / FRAME); ++frame) {
        Tick();
        ASSERT_EQ(engine::Time::timeScale(), 1.0f) << "the world slowed again " << frame << " frames on";
        ASSERT_EQ(celebration->MedalsShown(), medals) << "a medal flew " << frame << " frames on";
    }
    EXPECT_EQ(listener.done, c.backKey ? 0 : 1) << "nothing of the ceremony comes back";
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0u);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // After the cut the banner has already waited, so that case makes no claim about the flag.
    if (c.stage != Stage::AfterTheCut) {
        EXPECT_FALSE(celebration->IsWaitingForTheCut());
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, CelebrationSkipTest,
                         ::testing::Values(SkipCase{"Counting", Stage::Counting, false},
                                           SkipCase{"MedalFlying", Stage::MedalFlying, false},
                                           SkipCase{"BannerArriving", Stage::BannerArriving, false},
                                           SkipCase{"WaitingForTheCut", Stage::WaitingForTheCut, false},
                                           SkipCase{"AfterTheCut", Stage::AfterTheCut, false},
                                           SkipCase{"BackKeyWhileAMedalFlies", Stage::MedalFlying, true},
                                           SkipCase{"BackKeyWhileCounting", Stage::Counting, true}),
                         [](const ::testing::TestParamInfo<SkipCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(CelebrationTest, ARewardListWithoutValuesEndsTheCeremonyAtOnce) {
    LevelCelebrationManager* celebration = Make();
    ASSERT_NE(celebration, nullptr);
    // Without thresholds there is nothing to count towards, whatever the score. The end is
    // reported from within this call, before any frame runs and without ShowWonLevel.
    celebration->PrepareForLevelReview({}, 500);
    EXPECT_EQ(listener.done, 1);
    EXPECT_TRUE(celebration->IsCelebrationDone());
}

TEST_F(CelebrationTest, EachMedalBringsAWaveOfCitizensUntilTheWavesRunOut) {
    // Above the maximum all three medals are won. One wave from the preparation and one for each
    // medal would make four, but only three are listed, so the last medal finds none.
    LevelCelebrationManager* celebration = Start(520);
    ASSERT_NE(celebration, nullptr);
    EXPECT_EQ(celebration->peopleManager()->waveCount(), 1) << "the first wave comes with the preparation";
    ASSERT_TRUE(RunUntil([&] { return celebration->IsWaitingForTheCut(); }, 40.0f));
    EXPECT_EQ(celebration->peopleManager()->waveCount(), 3) << "three waves listed, three shown";
    // Every citizen has arrived at its place, upright, and dances.
    int dancing = 0;
    for (CitizenAnimation* citizen : root->GetComponentsInChildren<CitizenAnimation>(true)) {
        ASSERT_NE(citizen->armature(), nullptr);
        EXPECT_NEAR(citizen->transform().localEulerAngles().z, 0.0f, 1.0f);
        if (citizen->armature()->IsPlaying())
            ++dancing;
    }
    // The three waves together bring twelve citizens.
    EXPECT_EQ(dancing, 12);
    // Asked once more after the last wave, this must add nobody, so the number is still twelve two
    // frames later.
    celebration->peopleManager()->ShowPeople();
    Tick(2);
    EXPECT_EQ(static_cast<int>(root->GetComponentsInChildren<CitizenAnimation>(true).size()), 12);
}

} // namespace
} // namespace game::testing
