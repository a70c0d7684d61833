// The calibration screen on its scene: each round of encouragements shows the four texts, the fourth
// last, and a fifth measure starts a new round; the latency reads in whole milliseconds; a reset
// before the end buttons ever came out moves no button.

#include "engine/core/Random.h"
#include "engine/ui/RichText.h"
#include "frame/text/LocalizedTextMesh.h"
#include "frame/widgets/AnimatedButton.h"
#include "rhythm/calibration/CalibrationCanvasManager.h"
#include "rhythm/intern/InternAssistantMessageView.h"
#include "tests/support/FrontendRunFixture.h"

#include <set>

namespace game::frontendtest {
namespace {

// Opens the calibration scene and calls its manager directly instead of playing a calibration
// through. One test reads the encouragements by the key the message view holds, the other reads
// the latency objects' text, scale and active flag. Whatever is animated needs frames to run
// between the call and the check.
class CalibrationScreenTest : public FrontendTest {
public:
    CalibrationCanvasManager* OpenScreen() {
        Start(engine::Application::DEFAULT_IDENTIFIER, "CalibrationScene", false);
        EXPECT_TRUE(RunUntil([] { return Find<CalibrationCanvasManager>() != nullptr; }));
        Frames(5);
        return Find<CalibrationCanvasManager>();
    }

    // Gives an empty string while there is no view, no message text or no key, so it can be polled
    // from the first frame of a run.
    static std::string ShownKey() {
        auto* view = Find<InternAssistantMessageView>();
        return view != nullptr && view->GetMessageText() != nullptr
                   ? view->GetMessageText()->textKey.value_or("")
                   : "";
    }
};

TEST_F(CalibrationScreenTest, EachRoundShowsTheFourEncouragementsTheFourthLast) {
    for (uint64_t seed : {0u, 1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        Start(engine::Application::DEFAULT_IDENTIFIER, "CalibrationScene", false);
        // Fixed seeds make the draws repeatable, and the trace above names the seed of a failing
        // round.
        engine::Random::Instance().InitState(seed);
        // The bubble is up with the welcome.
        ASSERT_TRUE(RunUntil([] { return ShownKey() == "CalibrationWelcomeMessage1"; }));
        CalibrationCanvasManager* canvas = Find<CalibrationCanvasManager>();
        std::set<std::string> round;
        for (int measure = 1; measure <= 4; ++measure) {
            canvas->ShowRandomPositiveFeedback();
            // The key is read before another frame runs, so the view must take the text at once.
            // The set drops repeats: a text shown twice leaves it at 3.
            round.insert(ShownKey());
            Frames(2);
        }
        EXPECT_EQ(round.size(), 4u) << "four different texts";
        EXPECT_EQ(ShownKey(), "CalibrationFeedbackPositive4");
        EXPECT_TRUE(canvas->LeftoverPositiveFeedbackTextKeys().empty());
        canvas->ShowRandomPositiveFeedback();
        // The fifth call refills the list with four keys and takes one out, which leaves three.
        EXPECT_EQ(canvas->LeftoverPositiveFeedbackTextKeys().size(), 3u)
            << "a fifth measure starts a new round";
        EXPECT_NE(ShownKey(), "CalibrationFeedbackPositive4");
    }
}

TEST_F(CalibrationScreenTest, TheLatencyReadsInWholeMillisecondsAndAResetMovesNoHiddenButton) {
    CalibrationCanvasManager* canvas = OpenScreen();
    ASSERT_NE(canvas, nullptr);
    // The value is in seconds: 0.1234 s is 123.4 ms, shown as 123.
    canvas->ShowLatency(0.1234f);
    Frames(40);
    auto* text = FindObject("LatencyText")->GetComponent<engine::RichText>();
    EXPECT_TRUE(text->enabled());
    EXPECT_EQ(text->text(), "Latency: 123 ms");
    EXPECT_FLOAT_EQ(FindObject("Latency")->transform().localScale().x, 1.0f);

    canvas->Reset();
    Frames(60);
    for (const char* arm : {"ContinueButton", "RecalibrateButton"}) {
        EXPECT_FALSE(FindObject(arm)->activeSelf()) << arm;
        EXPECT_FALSE(FindObject(arm)->GetComponent<AnimatedButton>()->IsShown()) << arm;
    }
    EXPECT_FLOAT_EQ(FindObject("Latency")->transform().localScale().x, 0.0f) << "the latency shrinks away";
}

} // namespace
} // namespace game::frontendtest
