/*
 * Checks how a sequence lays tweens, intervals and callbacks on one timeline, and what happens to
 * those parts when the whole is looped, scaled, completed, killed or restarted. Tests build a
 * timeline with the Append, Join and Insert calls, drive the fixture's engine by hand with Tick,
 * then compare tweened floats, call counters or logged event times. Frame lengths are mostly
 * binary fractions such as 0.125, which add up without rounding, so a frame can land exactly on a
 * boundary. The tweens write into locals of the test through references, so those locals must
 * outlive the ticks.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenTestSupport.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class SequenceTest : public TweenFixture {
protected:
    // Both accessors capture the caller's float by reference, so it must outlive the tween. The
    // linear ease keeps expected values simple: from 0 to 1 the value is elapsed time over
    // duration.
    std::shared_ptr<Tweener> Linear(float& value, float end, float duration) {
        return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            ->SetEase(Ease::Linear);
    }
    // Goes from the current value to 1 and logs name+ at its start and name- at its completion,
    // each stamped with the game time of the frame in which it ran.
    std::shared_ptr<Tweener> Marked(float& value, float duration, const std::string& name) {
        return Linear(value, 1.0f, duration)->OnStart(log.Mark(name + "+"))->OnComplete(log.Mark(name + "-"));
    }
    // The base fixture's engine reference is initialised before this member, so the log can take
    // its clock from it.
    EventLog log{engine};
};

TEST_F(SequenceTest, AppendJoinInsertIntervalsAndCallbacksHappenAtTheirTimes) {
    float a = 0, b = 0, c = 0, d = 0, e = 0;
    auto seq = Tweens::NewSequence();
    seq->Append(Marked(a, 1.0f, "A"))                  // 0 to 1
        ->Join(Marked(b, 0.5f, "B"))                   // 0 to 0.5
        ->AppendCallback(log.Mark("cb1"))              // 1
        ->AppendInterval(0.5f)                         // timeline now 1.5 long
        ->Insert(0.25f, Marked(c, 0.25f, "C"))         // 0.25 to 0.5
        ->InsertCallback(0.5f, log.Mark("cb2"))        // 0.5
        ->Append(Marked(d, 0.5f, "D"))                 // 1.5 to 2
        ->Join(Marked(e, 0.25f, "E")->SetDelay(0.25f)) // its delay shifts it: 1.75 to 2
        ->PrependInterval(0.25f)                       // everything 0.25 later
        ->OnStart(log.Mark("seq+"))
        ->OnComplete(log.Mark("seq-"));
    // The parts end at 2 (D and E), and the prepended 0.25 moves that to 2.25.
    EXPECT_FLOAT_EQ(seq->Duration(), 2.25f);
    // A, B, cb1, C, cb2, D and E; the two intervals lengthen or shift the timeline without
    // counting as elements.
    EXPECT_EQ(seq->ElementCount(), 7u);
    EXPECT_EQ(Tweens::ActiveCount(), 1u); // the sequence counts once with its parts
    Tick(0.125f);
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
    // Eight frames make 1 s, which is 0.75 on the timeline as it was before the prepended
    // interval: A is three quarters through, B and C have ended at 0.5, and D waits for 1.5.
    Tick(0.125f, 7); // 1 s
    EXPECT_FLOAT_EQ(a, 0.75f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(d, 0.0f);
    Tick(0.125f, 10);
    // The sequence itself starts on the first frame, while its leading interval is still running;
    // the parts come 0.25 later than the times noted above. Events sharing a frame have a fixed
    // order too: at 0.75 B and C finish before cb2 runs, at 1.25 A finishes before cb1, and seq-
    // comes after the last parts.
    const std::vector<std::string> expected{
        "seq+@0.125", "A+@0.250",  "B+@0.250", "C+@0.500", "B-@0.750", "C-@0.750", "cb2@0.750",
        "A-@1.250",   "cb1@1.250", "D+@1.750", "E+@2.000", "D-@2.250", "E-@2.250", "seq-@2.250",
    };
    EXPECT_EQ(log.events, expected);
    EXPECT_EQ(d, 1.0f);
    EXPECT_EQ(e, 1.0f);
    EXPECT_FALSE(seq->IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

// Both moves are built while x is 0, so this shows that a part reads its start value when its turn
// comes and not when it is appended.
TEST_F(SequenceTest, ATweenAppendedAfterAnotherStartsFromWhereTheFirstEnded) {
    GameObject* go = GameObject::Create("camera");
    Tweens::NewSequence()
        ->Append(Tweens::MoveLocalX(go->transform(), 1.0f, 0.5f)->SetEase(Ease::Linear))
        ->Append(Tweens::MoveLocalX(go->transform(), 3.0f, 0.5f)->SetEase(Ease::Linear));
    Tick(0.25f);
    EXPECT_FLOAT_EQ(go->transform().localPosition().x, 0.5f);
    // The time is now 0.5625, so the second move is 0.0625 / 0.5 = 0.125 along its way from 1 to
    // 3, giving 1.25. Starting from the 0 seen at build time would give 0.375.
    Tick(0.3125f); // across the join: the first ends at 1, the second reads 1 and moves on
    EXPECT_FLOAT_EQ(go->transform().localPosition().x, 1.25f);
    Tick(0.25f, 2);
    EXPECT_EQ(go->transform().localPosition().x, 3.0f);
}

// The looped timeline is 0.5 s long, so two frames of 0.25 s make one loop and six make all three.
TEST_F(SequenceTest, RestartLoopsReplayTheTimelineAndItsCallbacks) {
    float x = 0;
    int calls = 0;
    int childStarts = 0;
    int completes = 0;
    auto seq = Tweens::NewSequence()
                   ->Append(Linear(x, 1.0f, 0.5f)->OnStart([&] { ++childStarts; }))
                   ->AppendCallback([&] { ++calls; })
                   ->SetLoops(3)
                   ->OnComplete([&] { ++completes; });
    Tick(0.25f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    Tick(0.25f); // end of the first loop: the next one begins from the start values
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(x, 0.0f);
    Tick(0.25f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    // A part starts anew in each loop, so its OnStart fires again, whereas the OnComplete of the
    // sequence waits for the last loop.
    EXPECT_EQ(childStarts, 2);
    Tick(0.25f, 3);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(childStarts, 3);
    // Earlier boundaries show the next loop's start value, 0; after the last loop there is no next
    // one and x stays at the end.
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(seq->IsActive());
}

// The loop ends at 0.5 and 1.0 fall inside frames here, so one frame has to finish a loop, run its
// closing callback, rewind, and run the opening callback and the child's start of the next.
TEST_F(SequenceTest, RestartLoopsCrossedMidFrameStillRunEveryCallback) {
    float x = 0;
    int atStart = 0, atEnd = 0, childStarts = 0, childCompletes = 0;
    Tweens::NewSequence()
        ->InsertCallback(0.0f, [&] { ++atStart; })
        ->Append(
            Linear(x, 1.0f, 0.5f)->OnStart([&] { ++childStarts; })->OnComplete([&] { ++childCompletes; }))
        ->AppendCallback([&] { ++atEnd; })
        ->SetLoops(3);
    Tick(0.1875f); // frames that never land on a loop boundary until the very end
    EXPECT_EQ(atStart, 1);
    Tick(0.1875f, 2); // 0.5625: into the second loop
    EXPECT_EQ(atStart, 2);
    EXPECT_EQ(atEnd, 1);
    EXPECT_EQ(childStarts, 2);
    // 0.5625 is 0.0625 into the second loop, and 0.0625 / 0.5 = 0.125: the time left over after
    // the boundary is carried on, not dropped.
    EXPECT_FLOAT_EQ(x, 0.125f);
    Tick(0.1875f, 5); // 1.5: the end
    EXPECT_EQ(atStart, 3);
    EXPECT_EQ(atEnd, 3);
    EXPECT_EQ(childStarts, 3);
    EXPECT_EQ(childCompletes, 3);
    EXPECT_EQ(x, 1.0f);
}

// A forward pass takes 1 s. The second of the three loops runs backwards and must fire neither
// callback, which leaves two calls for each.
TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackWithoutCallbacks) {
    float x = 0, y = 0;
    int calls = 0;
    int starts = 0;
    auto seq = Tweens::NewSequence()
                   ->Append(Linear(x, 1.0f, 0.5f))
                   ->Append(Linear(y, 1.0f, 0.5f))
                   ->InsertCallback(0.5f, [&] { ++calls; })
                   ->InsertCallback(0.0f, [&] { ++starts; })
                   ->SetLoops(3, LoopType::Yoyo);
    // One entry per 0.25 s frame. At 1.25 s the timeline is back at 0.75, so x is still 1 while y
    // has fallen to 0.5; x begins to fall only once y has reached 0 at 1.5 s.
    const float xs[] = {0.5f, 1, 1, 1, 1, 1, 0.5f, 0, 0.5f, 1, 1, 1};
    const float ys[] = {0, 0, 0.5f, 1, 0.5f, 0, 0, 0, 0, 0, 0.5f, 1};
    for (int i = 0; i < 12; ++i) {
        Tick(0.25f);
        EXPECT_FLOAT_EQ(x, xs[i]) << "at " << (i + 1) * 0.25f;
        EXPECT_FLOAT_EQ(y, ys[i]) << "at " << (i + 1) * 0.25f;
    }
    EXPECT_EQ(calls, 2); // the two forward passes
    EXPECT_EQ(starts, 2);
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(SequenceTest, ItsTimeScaleAppliesToEverythingInIt) {
    float x = 0;
    // The frame of 0.125 s becomes 0.25 under the sequence's scale of 2. If the child's scale of
    // 10 counted as well, x would already be at its end.
    auto seq = Tweens::NewSequence()->Append(Linear(x, 1.0f, 1.0f)->SetTimeScale(10.0f))->SetTimeScale(2.0f);
    Tick(0.125f);
    EXPECT_FLOAT_EQ(x, 0.25f); // the child's own scale is the sequence's business
    seq->SetTimeScale(0.0f);   // frozen where it is
    Tick(0.125f, 8);
    EXPECT_FLOAT_EQ(x, 0.25f);
    // A scale of zero holds the clock but is not a pause, so the sequence still reports that it is
    // playing.
    EXPECT_TRUE(seq->IsPlaying());
    seq->SetTimeScale(1.0f);
    Tick(0.125f);
    EXPECT_FLOAT_EQ(x, 0.375f);
}

// Real time is set on the sequence, not on the tween inside it, and carries its parts along while
// the game clock stands still.
TEST_F(SequenceTest, GameTimeSequencesStopAtTimeScaleZeroRealTimeOnesGoOn) {
    float game = 0, real = 0;
    Tweens::NewSequence()->Append(Linear(game, 1.0f, 1.0f));
    Tweens::NewSequence()->Append(Linear(real, 1.0f, 1.0f))->SetRealTime();
    Time::SetTimeScale(0.0f);
    Tick(0.25f, 2);
    EXPECT_EQ(game, 0.0f);
    EXPECT_FLOAT_EQ(real, 0.5f);
}

TEST_F(SequenceTest, CompleteRunsEverythingLeftOnTheWayOnce) {
    float x = 0, y = 0;
    int calls = 0;
    int completes = 0;
    auto seq = Tweens::NewSequence()
                   ->Append(Marked(x, 1.0f, "x"))
                   ->AppendCallback([&] { ++calls; })
                   ->Append(Marked(y, 1.0f, "y"))
                   ->OnComplete([&] { ++completes; });
    Tick(0.25f);
    seq->Complete();
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completes, 1);
    // Complete runs the rest of the timeline within one call, so no game time passes and the later
    // events share the stamp 0.250. The second tween still gets its start before its completion.
    EXPECT_EQ(log.events, (std::vector<std::string>{"x+@0.250", "x-@0.250", "y+@0.250", "y-@0.250"}));
    EXPECT_FALSE(seq->IsActive());
    Tick(0.25f, 8);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completes, 1);
}

// The kill comes a quarter of the way through: x stays at 0.25, the callback further on is never
// reached, and the child's own handle reports it dead as well.
TEST_F(SequenceTest, KillStopsItAndEverythingInIt) {
    float x = 0;
    int calls = 0;
    auto child = Linear(x, 1.0f, 1.0f);
    auto seq = Tweens::NewSequence()->Append(child)->AppendCallback([&] { ++calls; });
    Tick(0.25f);
    seq->Kill();
    Tick(0.25f, 8);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(child->IsActive());
    // Controls of a tween inside a sequence belong to the sequence.
    auto other = Linear(x, 1.0f, 1.0f);
    auto holder = Tweens::NewSequence()->Append(other);
    // Neither call takes effect on a part: only its sequence may move it to its end or hold it.
    other->Complete();
    other->Pause();
    EXPECT_FALSE(other->IsComplete());
    EXPECT_TRUE(other->IsInSequence());
}

TEST_F(SequenceTest, KillAllWithCompleteFinishesSequences) {
    float x = 0;
    int calls = 0;
    Tweens::NewSequence()->Append(Linear(x, 1.0f, 1.0f))->AppendCallback([&] { ++calls; });
    Tick(0.25f);
    // The count is of top-level entries, so the sequence with its tween and callback makes 1.
    EXPECT_EQ(Tweens::KillAll(true), 1);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(SequenceTest, APartWhoseTargetIsDestroyedDropsOutAndTheRestGoesOn) {
    GameObject* doomed = GameObject::Create("doomed");
    GameObject* kept = GameObject::Create("kept");
    int calls = 0;
    int doomedUpdates = 0;
    auto seq =
        Tweens::NewSequence()
            ->Append(Tweens::MoveLocalX(doomed->transform(), 1.0f, 1.0f)->OnUpdate([&] { ++doomedUpdates; }))
            ->Join(Tweens::MoveLocalX(kept->transform(), 1.0f, 1.0f)->SetEase(Ease::Linear))
            ->AppendCallback([&] { ++calls; });
    Tick(0.25f);
    // Destruction takes effect after the coming frame, so the doomed part still updates once more;
    // that makes two updates, and none in the last two frames.
    Destroy(doomed);
    Tick(0.25f);
    Tick(0.25f, 2);
    EXPECT_EQ(doomedUpdates, 2);
    EXPECT_EQ(kept->transform().localPosition().x, 1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(seq->IsActive());
}

// The tween inside writes to a plain float with no target of its own, so it is the link set on the
// sequence that ends it.
TEST_F(SequenceTest, ASequenceLinkedToATargetDiesSilentlyWithIt) {
    GameObject* go = GameObject::Create("popin");
    int calls = 0;
    float x = 0;
    auto seq =
        Tweens::NewSequence()->Append(Linear(x, 1.0f, 1.0f))->AppendCallback([&] { ++calls; })->SetTarget(go);
    Tick(0.25f);
    Destroy(go);
    Tick(0.25f, 8);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(seq->IsActive());
    // One frame before Destroy and one while the destruction was pending, 0.25 each.
    EXPECT_FLOAT_EQ(x, 0.5f);
}

TEST_F(SequenceTest, RestartRewindsEveryPartAndReplaysTheCallbacks) {
    float x = 0, y = 0;
    int calls = 0;
    auto seq = Tweens::NewSequence()
                   ->Append(Linear(x, 1.0f, 0.5f))
                   ->Append(Linear(y, 1.0f, 0.5f))
                   ->AppendCallback([&] { ++calls; })
                   ->SetAutoKill(false);
    Tick(0.25f, 4);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(seq->IsComplete());
    seq->Restart();
    // Restart writes the start values back at once, before any frame runs, and does so for both
    // parts.
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    Tick(0.25f, 3);
    EXPECT_EQ(x, 1.0f);
    // 0.75 s after the restart the second part is 0.25 into its 0.5 s.
    EXPECT_FLOAT_EQ(y, 0.5f);
    Tick(0.25f);
    EXPECT_EQ(calls, 2);
}

TEST_F(SequenceTest, NestedSequencePlaysAsOnePart) {
    float x = 0, y = 0;
    auto inner = Tweens::NewSequence()->Append(Marked(x, 0.5f, "x"))->AppendCallback(log.Mark("inner"));
    Tweens::NewSequence()->AppendInterval(0.25f)->Append(inner)->Append(Marked(y, 0.25f, "y"));
    EXPECT_TRUE(inner->IsInSequence());
    Tick(0.125f, 8);
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"x+@0.250", "x-@0.750", "inner@0.750", "y+@0.750", "y-@1.000"}));
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(SequenceTest, ANestedSequenceLoopsWithinItsPlace) {
    float x = 0;
    int calls = 0;
    // Two loops of 0.25 s fill 0.5 s of the outer timeline, so the callback appended after it
    // comes at 0.5, when x is back at 0.
    auto inner = Tweens::NewSequence()->Append(Linear(x, 1.0f, 0.25f))->SetLoops(2, LoopType::Yoyo);
    Tweens::NewSequence()->Append(inner)->AppendCallback([&] { ++calls; });
    const float xs[] = {0.5f, 1.0f, 0.5f, 0.0f};
    for (float expected : xs) {
        Tick(0.125f);
        EXPECT_FLOAT_EQ(x, expected);
    }
    EXPECT_EQ(calls, 1);
}

TEST_F(SequenceTest, ASpeedBasedPartTakesItsDurationFromTheDistanceAtInsertion) {
    GameObject* go = GameObject::Create("dummy");
    int calls = 0;
    // The 8 is a speed here, not a duration: 4 units at 8 per second take 0.5 s. The sequence
    // needs that length as soon as the move is appended, to place what follows.
    auto move = Tweens::MoveLocal(go->transform(), {4, 0, 0}, 8.0f)->SetSpeedBased()->SetEase(Ease::Linear);
    auto seq = Tweens::NewSequence()->Append(move)->AppendCallback([&] { ++calls; });
    EXPECT_FLOAT_EQ(seq->Duration(), 0.5f);
    Tick(0.25f);
    EXPECT_FLOAT_EQ(go->transform().localPosition().x, 2.0f);
    Tick(0.25f);
    EXPECT_EQ(calls, 1);
}

TEST_F(SequenceTest, AnInstantPartShowsItsEndBeforeTheNextOneReadsIt) {
    // A flash: alpha to 1 in no time, then to 0 in 0.1 s.
    float alpha = 0.3f;
    Tweens::NewSequence()->Append(Linear(alpha, 1.0f, 0.0f))->Append(Linear(alpha, 0.0f, 0.1f));
    Tick(0.0625f);
    // The fade is 0.0625 / 0.1 = 0.625 done, leaving 1 - 0.625 = 0.375. Had it started from the
    // original 0.3, alpha would be 0.1125.
    EXPECT_FLOAT_EQ(alpha, 0.375f);
    Tick(0.0625f);
    EXPECT_EQ(alpha, 0.0f);
}

TEST_F(SequenceTest, OnlyCallbacksOrNothingCompletesOnTheFirstFrame) {
    int calls = 0;
    int completes = 0;
    Tweens::NewSequence()->AppendCallback([&] { ++calls; })->OnComplete([&] { ++completes; });
    // A sequence with no elements still runs its OnComplete, so both completions are expected
    // after one frame.
    auto empty = Tweens::NewSequence()->OnComplete([&] { ++completes; });
    Tick(1.0f / 60.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completes, 2);
    EXPECT_FALSE(empty->IsActive());
}

TEST_F(SequenceTest, ACallbackMayKillOrCompleteItsOwnSequence) {
    float x = 0, y = 0;
    int later = 0;
    std::shared_ptr<Sequence> killed = Tweens::NewSequence();
    // The callback at 0.5 kills the sequence that is running it; the next callback, due at the
    // same moment, and the tween to y must then be skipped.
    killed->Append(Linear(x, 1.0f, 0.5f))
        ->AppendCallback([&] { killed->Kill(); })
        ->AppendCallback([&] { ++later; })
        ->Append(Linear(y, 1.0f, 0.5f));
    int completes = 0;
    float z = 0;
    std::shared_ptr<Sequence> completed = Tweens::NewSequence();
    // Complete is called from within the sequence's first callback, so the rest of the timeline
    // runs inside that call. OnComplete must still fire only once.
    completed->AppendCallback([&] { completed->Complete(); })
        ->Append(Linear(z, 1.0f, 1.0f))
        ->AppendCallback([&] { ++later; })
        ->OnComplete([&] { ++completes; });
    Tick(0.25f, 4);
    EXPECT_FALSE(killed->IsActive());
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(z, 1.0f);
    EXPECT_EQ(later, 1); // only the completed sequence's
    EXPECT_EQ(completes, 1);
    killed.reset();
    completed.reset();
}

TEST_F(SequenceTest, ATweenOfASequenceMayKillAnotherPart) {
    float x = 0, y = 0;
    auto second = Linear(y, 1.0f, 1.0f);
    Tweens::NewSequence()
        ->Append(Linear(x, 1.0f, 1.0f)->OnUpdate([&] {
            // At the second frame x reaches 0.5 and kills the joined part before that part has
            // moved in the frame, so y keeps the 0.25 of the first frame while x goes on to 1.
            if (x >= 0.5f)
                second->Kill();
        }))
        ->Join(second);
    Tick(0.25f, 8);
    EXPECT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 0.25f);
}

TEST_F(SequenceTest, ItCannotBeChangedOnceItPlays) {
    LogCapture capture;
    float x = 0, y = 0;
    auto seq = Tweens::NewSequence()->Append(Linear(x, 1.0f, 0.5f));
    auto inner = Tweens::NewSequence()->Append(Linear(y, 1.0f, 0.5f));
    auto outer = Tweens::NewSequence()->Append(inner);
    Tick(0.25f);
    EXPECT_FALSE(capture.Has(LogLevel::Error));
    seq->Append(Linear(y, 1.0f, 0.5f))->AppendCallback([] {})->AppendInterval(1.0f);
    // The inner sequence is locked because the outer one that holds it is playing; were it to
    // grow, the outer duration checked below would no longer fit.
    inner->AppendInterval(3.0f);
    EXPECT_TRUE(capture.Has(LogLevel::Error));
    EXPECT_EQ(seq->ElementCount(), 1u);
    EXPECT_FLOAT_EQ(seq->Duration(), 0.5f);
    EXPECT_FLOAT_EQ(outer->Duration(), 0.5f);
    // A tween already playing, or already in a sequence, cannot be added either.
    auto fresh = Tweens::NewSequence();
    auto playing = Linear(x, 0.0f, 5.0f);
    Tick(0.25f);
    fresh->Append(playing)->Append(inner)->Append(nullptr)->Append(fresh);
    EXPECT_EQ(fresh->ElementCount(), 0u);
}

} // namespace
} // namespace engine
