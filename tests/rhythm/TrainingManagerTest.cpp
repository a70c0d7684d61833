// The metronome training that opens a level, played headless from the intern's arrival to the
// hand-over: the count-in on the metronome's beats, the recording the verifier judges, the count-out
// and the end one beat after it; the pause, the debug shortcut and a measure longer than the images.

#include "rhythm/training/TrainingManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "frame/fx/TapWave.h"
#include "frame/touch/TouchTemplates.h"
#include "rhythm/judging/BaseRhythmicPerformanceTracker.h"
#include "rhythm/judging/BeatTapsRecorder.h"
#include "rhythm/music/DoubleSourceAudioManager.h"
#include "rhythm/training/ITrainingManagerListener.h"
#include "rhythm/training/ITrainingViewHost.h"
#include "rhythm/training/TrainingView.h"
#include "tests/rhythm/InternSceneSupport.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace game::testing {
namespace {

constexpr int BPM = 100;
constexpr float BEAT = 0.6f;

/// Stands in for the level's in-game canvas: spawns the training view when it starts and tells
/// its listener, and notes what it is asked to release.
class TestTrainingCanvas : public engine::Component, public ITrainingViewHost {
public:
    void SetListener(IInGameCanvasListener* newListener) override { listener = newListener; }
    void ReleaseTrainingView(engine::GameObject& view) override {
        ++releases;
        releasedTheSpawnedView = &view == spawned.Get();
        engine::Destroy(&view);
    }
    void OnStart() override {
        const engine::Template* tmpl = engine::Templates::Instance().Find(InternTemplates::TRAINING_VIEW);
        ASSERT_NE(tmpl, nullptr);
        spawned = engine::Instantiate(*tmpl, &transform());
        if (listener != nullptr)
            listener->OnTrainingViewPrefabSpawned(*spawned.Get());
    }

    IInGameCanvasListener* listener = nullptr;
    engine::Handle<engine::GameObject> spawned;
    int releases = 0;
    bool releasedTheSpawnedView = false;
};

struct FinishListener : ITrainingManagerListener {
    void OnTrainingFinished() override {
        ++calls;
        at = when ? when() : 0.0f;
    }
    int calls = 0;
    float at = -1.0f;
    std::function<float()> when;
};

class TrainingManagerTest : public InternSceneTest {
protected:
    void SetUp() override {
        InternSceneTest::SetUp();
        TouchTemplates::Register();
        AddMainCamera();
        engine::GameObject* music = engine::GameObject::Create("Music");
        player = music->AddComponent<DoubleSourceAudioManager>();
        player->MainAudioSource = music->AddComponent<engine::AudioSource>();
        player->SecondaryAudioSource = music->AddComponent<engine::AudioSource>();
        player->Init(nullptr);

        engine::GameObject* canvasObject = engine::GameObject::Create("InGameCanvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvasObject->AddComponent<engine::Canvas>();
        host = canvasObject->AddComponent<TestTrainingCanvas>();
        intern = MakeIntern(0.25f);
        intern->gameObject().SetActive(false); // the training activates it
        {
            engine::ConstructionScope scene;
            recorder = engine::GameObject::Create("BeatTapsRecorder")->AddComponent<BeatTapsRecorder>();
            engine::GameObject* go = engine::GameObject::Create("Training");
            tracker = go->AddComponent<BaseRhythmicPerformanceTracker>();
            training = go->AddComponent<TrainingManager>();
            training->InGameCanvasGameObject = canvasObject;
            training->InternAssistantGameObject = &intern->gameObject();
            training->BeatTapsRecorderGameObject = &recorder->gameObject();
            training->SetEnabled(false); // until the level enables it
        }
        finished.when = [this] { return Beats(); };
        input->SetClock("beats", [this] { return intern->IsTapping() ? Beats() : -1.0; });
        Tick();
    }

    /// What the level's controls do: enable, set up and start the training.
    void Start(int measure = 4) {
        training->SetEnabled(true);
        training->Init(BPM, measure, 0.0f, player, &finished);
        training->StartTraining();
    }

    /// Beats on the training's metronome (0 at the tambourine's start), read in this frame.
    double Beats() { return training->GetMetronomeRhythmHandler().GetRhythmElapsedTime() / BEAT; }

    /// A space-key tap at that many beats of the metronome.
    void TapAt(double beats) {
        input->Key(engine::ScriptedInputSource::When::AtClock("beats", beats), engine::KeyCode::Space);
    }

    struct Shown {
        std::string sprite; // empty: no image
        double beats;
    };
    /// Runs the frames until the training has finished (or `maxSeconds`), noting each change of the
    /// count image with the beat it came on.
    std::vector<Shown> RunRecordingCounts(float maxSeconds = 20.0f) {
        std::vector<Shown> changes;
        std::string last; // no image to start with
        for (int i = 0; i < static_cast<int>(maxSeconds / FRAME) && finished.calls == 0; ++i) {
            Tick();
            engine::Image* image = View() != nullptr ? View()->GetCountImage() : nullptr;
            const std::string now = image != nullptr && image->enabled() ? image->sprite() : "";
            if (now != last && intern->IsTapping()) {
                changes.push_back({now, Beats()});
                last = now;
            }
            if (recorder->IsRecording && recordingFrom < 0.0)
                recordingFrom = Beats();
            // Once it taps, the intern stands at x 0 until it leaves.
            if (leavingFrom < 0.0 && intern->IsTapping() &&
                std::fabs(Body()->transform().position().x) > 1e-3f)
                leavingFrom = Beats();
        }
        return changes;
    }

    TrainingView* View() const {
        return host->spawned ? host->spawned->GetComponent<TrainingView>() : nullptr;
    }
    engine::Armature* Body() { return intern->GetAnimation()->GetArmature(); }
    size_t Ripples() const { return recorder->gameObject().GetComponentsInChildren<TapWave>(true).size(); }

    /// In the first frame that reaches beat n.
    static void ExpectOnBeat(double beats, int n, const std::string& what) {
        EXPECT_GE(beats, n - 1e-3) << what;
        EXPECT_LT(beats, n + FRAME / BEAT + 1e-3) << what;
    }

    DoubleSourceAudioManager* player = nullptr;
    TestTrainingCanvas* host = nullptr;
    InternAssistantManager* intern = nullptr;
    BeatTapsRecorder* recorder = nullptr;
    BaseRhythmicPerformanceTracker* tracker = nullptr;
    TrainingManager* training = nullptr;
    FinishListener finished;
    double recordingFrom = -1.0;
    double leavingFrom = -1.0;
};

TEST_F(TrainingManagerTest, CountsInRecordsCountsOutAndHandsOverOneBeatAfterTheLastImage) {
    // Taps a little after the beats: two during the count-in (not judged), five from the recording on.
    for (double beat : {2.05, 3.05, 4.05, 5.05, 6.05, 7.05, 8.05})
        TapAt(beat);
    Start();
    EXPECT_TRUE(intern->gameObject().activeSelf()) << "enabling the training brings the intern";
    const std::vector<Shown> counts = RunRecordingCounts();
    ASSERT_EQ(finished.calls, 1);

    const std::vector<std::string> in = InternTemplates::CountInSprites();
    const std::vector<std::string> out = InternTemplates::CountOutSprites();
    ASSERT_EQ(counts.size(), 10u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(counts[i].sprite, in[i]) << "count-in image " << i;
        ExpectOnBeat(counts[i].beats, i + 1, "count-in image " + std::to_string(i));
    }
    ExpectOnBeat(recordingFrom, 4, "recording starts right after the fourth count-in image");
    EXPECT_EQ(counts[4].sprite, "") << "the count image hides";
    ExpectOnBeat(counts[4].beats, 6, "about two beats into the recording");
    // The fifth recorded tap (beat 8.05) scores high enough: the count-out starts on the next beat.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(counts[5 + i].sprite, out[i]) << "count-out image " << i;
        ExpectOnBeat(counts[5 + i].beats, 9 + i, "count-out image " + std::to_string(i));
    }
    ExpectOnBeat(leavingFrom, 10, "the intern leaves after the second count-out image");
    ExpectOnBeat(finished.at, 13, "one beat after the last image");
    EXPECT_EQ(counts[9].sprite, "") << "the view goes with the hand-over";
    ExpectOnBeat(counts[9].beats, 13, "released with the hand-over");
    EXPECT_EQ(host->releases, 1);
    EXPECT_TRUE(host->releasedTheSpawnedView) << "the view is released";
    EXPECT_EQ(tracker->RecordedTaps.size(), 5u) << "the count-in taps were not judged";
    EXPECT_FALSE(recorder->IsRecording);
    EXPECT_TRUE(recorder->TapFeedbackEnabled);
}

TEST_F(TrainingManagerTest, TapsBeforeTheRecordingShowTheirRippleAndAreNotJudged) {
    TapAt(1.2);
    TapAt(2.5);
    Start();
    // Each ripple lives 0.7 s: count the ones that appear.
    size_t seen = 0, previous = 0;
    for (int i = 0; i < 600 && Beats() < 3.5; ++i) {
        Tick();
        const size_t now = Ripples();
        if (now > previous)
            seen += now - previous;
        previous = now;
    }
    EXPECT_EQ(seen, 2u) << "the feedback is on from the intern's arrival";
    EXPECT_TRUE(tracker->RecordedTaps.empty());
}

TEST_F(TrainingManagerTest, IrregularTapsKeepItRecordingUntilTheLastTapsAreRegularEnough) {
    // Eight taps alternating between just after the beat and half a beat later score nothing; the
    // taps on the beat that follow push them out of the last eight one by one, and the sixth of them
    // (beat 13.05) leaves one off-beat tap among eight: length 0.75, score 78, enough.
    for (int i = 0; i < 8; ++i)
        TapAt(4.05 + 0.5 * i);
    for (int i = 0; i < 7; ++i)
        TapAt(8.05 + i);
    Start();
    const std::vector<Shown> counts = RunRecordingCounts(30.0f);
    ASSERT_EQ(finished.calls, 1);
    const std::vector<std::string> out = InternTemplates::CountOutSprites();
    auto first =
        std::find_if(counts.begin(), counts.end(), [&](const Shown& s) { return s.sprite == out[0]; });
    ASSERT_NE(first, counts.end());
    ExpectOnBeat(first->beats, 14, "the count-out starts on the beat after the judged tap");
    EXPECT_EQ(tracker->RecordedTaps.size(), 14u) << "recording stopped with the fourteenth tap";
}

/// Eight steady taps from the recording's first beat on, each `late` beats after its beat.
struct SteadyTaps {
    const char* name;
    double late;
    bool countsOut; // the training ends; otherwise it goes on recording
};

class TrainingSteadyTapsTest : public TrainingManagerTest,
                               public ::testing::WithParamInterface<SteadyTaps> {};

TEST_P(TrainingSteadyTapsTest, OnlyTapsOnTheBeatEndTheRecording) {
    // The training judges with the precise score: half a beat late is 180 degrees off, 100 - 47 = 53,
    // however regular (the simple score, which ignores the phase, would give 100).
    const SteadyTaps& c = GetParam();
    for (int i = 0; i < 8; ++i)
        TapAt(4.0 + c.late + i);
    Start();
    const std::vector<Shown> counts = RunRecordingCounts(10.0f); // about 16 beats
    const std::vector<std::string> out = InternTemplates::CountOutSprites();
    auto first =
        std::find_if(counts.begin(), counts.end(), [&](const Shown& s) { return s.sprite == out[0]; });
    if (c.countsOut) {
        ASSERT_NE(first, counts.end());
        ExpectOnBeat(first->beats, 9, "the count-out starts on the beat after the fifth tap");
        EXPECT_EQ(finished.calls, 1);
        EXPECT_FALSE(recorder->IsRecording);
        EXPECT_EQ(tracker->RecordedTaps.size(), 5u);
    } else {
        EXPECT_EQ(first, counts.end()) << "no count-out";
        EXPECT_EQ(finished.calls, 0);
        EXPECT_TRUE(recorder->IsRecording);
        EXPECT_EQ(tracker->RecordedTaps.size(), 8u) << "every tap was judged";
    }
}

INSTANTIATE_TEST_SUITE_P(Training, TrainingSteadyTapsTest,
                         ::testing::Values(SteadyTaps{"OnTheBeat", 0.05, true},
                                           SteadyTaps{"HalfABeatLate", 0.55, false}),
                         [](const ::testing::TestParamInfo<SteadyTaps>& info) { return info.param.name; });

TEST_F(TrainingManagerTest, APauseDuringTheCountInFreezesItAndIgnoresTaps) {
    Start();
    for (int i = 0; i < 600 && !(Beats() > 2.5); ++i)
        Tick();
    ASSERT_GT(Beats(), 2.5);
    const double pausedAt = Beats();
    // The level's pause: the game clock stops, the training pauses.
    engine->SetTimeScale(0.0f);
    training->Pause();
    EXPECT_FALSE(recorder->enabled());
    const size_t ripples = Ripples();
    input->Key(engine::ScriptedInputSource::When::AtFrame(engine->FrameCount() + 5), engine::KeyCode::Space);
    const std::string shown = View()->GetCountImage()->sprite();
    Tick(90);
    EXPECT_EQ(Ripples(), ripples) << "taps are ignored while paused";
    EXPECT_EQ(View()->GetCountImage()->sprite(), shown) << "the count-in stands still";
    EXPECT_NEAR(Beats(), pausedAt, 1e-6);
    training->Resume();
    engine->SetTimeScale(1.0f);
    EXPECT_TRUE(recorder->enabled());
    std::string next = shown;
    while (next == shown && Beats() < 5.0) {
        Tick();
        next = View()->GetCountImage()->sprite();
    }
    EXPECT_EQ(next, InternTemplates::CountInSprites()[2]);
    ExpectOnBeat(Beats(), 3, "the next step keeps to the metronome's beat");
}

TEST_F(TrainingManagerTest, WithTheDebugSwitchOnItEndsAsSoonAsTheInternArrives) {
    DebugUtils::SetDebugEnabled(true);
    Start();
    TickSeconds(0.9f);
    EXPECT_EQ(finished.calls, 0) << "walking in";
    TickSeconds(0.2f);
    EXPECT_EQ(finished.calls, 1);
    EXPECT_FALSE(intern->IsTapping()) << "no metronome";
    TickSeconds(2.0f);
    EXPECT_EQ(finished.calls, 1);
}

TEST_F(TrainingManagerTest, AMeasureLongerThanTheImagesShowsNoImageForTheExtraStepsAndKeepsTime) {
    for (int i = 0; i < 7; ++i)
        TapAt(6.05 + i);
    Start(6);
    const std::vector<Shown> counts = RunRecordingCounts(30.0f);
    ASSERT_EQ(finished.calls, 1);
    // Steps 6 and 5 have no image; steps 4 to 1 show the four, on beats 3 to 6.
    const std::vector<std::string> in = InternTemplates::CountInSprites();
    ASSERT_GE(counts.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(counts[i].sprite, in[i]);
        ExpectOnBeat(counts[i].beats, 3 + i, "count-in image " + std::to_string(i));
    }
    EXPECT_TRUE(Logged("no image for step 6 in StartTrainingSprites"));
    EXPECT_TRUE(Logged("no image for step 5 in EndTrainingSprites"));
    // Seven taps from beat 6.05: judged at the seventh (beat 12.05); count-out on 13 to 18.
    ExpectOnBeat(finished.at, 19, "one beat after the count-out's last step");
}

TEST_F(TrainingManagerTest, DisablingTheTrainingSendsTheInternAwayAndStopsListening) {
    Start();
    for (int i = 0; i < 600 && Beats() < 2.0; ++i)
        Tick();
    ASSERT_TRUE(intern->IsTapping());
    training->SetEnabled(false);
    EXPECT_FALSE(intern->IsTapping());
    EXPECT_FALSE(intern->gameObject().activeSelf());
    recorder->IsRecording = true;
    input->Key(engine::ScriptedInputSource::When::AtFrame(engine->FrameCount() + 1), engine::KeyCode::Space);
    Tick(3);
    EXPECT_TRUE(tracker->RecordedTaps.empty()) << "the training no longer hears the recorder";
}

} // namespace
} // namespace game::testing
