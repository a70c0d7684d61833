/*
 * Keeps a number of seconds on a Text and counts it down on outside calls, or up by a routine of
 * its own. DecreaseTime drives the countdown: it starts a pulse near the end, lowers Timer, and on
 * reaching zero stops the routines before it calls Listener. The pulse and the count up both run
 * as routines, and StopTimer ends either. OnCreate has to run first, since it finds the Text;
 * without one the counting and scaling still work.
 */
#include "level/controls/MachineTimeView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "frame/core/Formatter.h"
#include "level/controls/IMachineTimeViewListener.h"

namespace game {
namespace {

constexpr float BOUNCE_SCALE = 0.7f;
constexpr float BOUNCE_HALF_DURATION = 0.5f;
// The way out is cut after 0.2 of its 0.5 seconds, so the text normally turns back before it
// reaches BOUNCE_SCALE or full transparency. The two delays add up to a pulse of one second, and
// the 0.5 seconds back fit into the last 0.8.
constexpr float BOUNCE_BACK_DELAY = 0.2f;
constexpr float BOUNCE_END_DELAY = 0.8f;

} // namespace

void MachineTimeView::OnCreate() {
    timeText_ = GetComponentInChildren<engine::Text>(true);
}

void MachineTimeView::InitCountdown(int time) {
    Timer = time;
    UpdateTimeText();
}

void MachineTimeView::InitTimer() {
    Timer = 0;
    UpdateTimeText();
}

void MachineTimeView::DecreaseTime() {
    // Both tests use the value before the decrement: going from 11 to 10 does not pulse, going
    // from 10 to 9 does. Time is up only when the old value is 1, so calls at 0 or below do not
    // report it again.
    const int t = Timer;
    if (ShouldBounce())
        StartRoutine(BounceTimeText());
    Timer = t - 1;
    if (t == 1) {
        StopTimer();
        if (Listener != nullptr)
            Listener->OnTimeIsUp();
    }
    if (Timer >= 0)
        UpdateTimeText();
}

void MachineTimeView::KillBounceTweens() {
    for (auto& tween : bounceTweens) {
        if (tween)
            tween->Kill();
        tween.reset();
    }
}

void MachineTimeView::StopTimer() {
    isTimerEnabled_ = false;
    StopAllRoutines();
    // A bounce started in this very frame has tweens that have not moved yet: they must not run on.
    KillBounceTweens();
    // A scale below 1 means a pulse was caught midway, so the text eases back instead of jumping.
    if (transform().localScale().x < 1.0f) {
        engine::Tweens::Scale(transform(), engine::Vec3{1.0f, 1.0f, transform().localScale().z},
                              BOUNCE_HALF_DURATION);
        if (engine::Text* text = timeText_.Get())
            engine::Tweens::Fade(*text, 1.0f, BOUNCE_HALF_DURATION)->SetEase(engine::Ease::Linear);
    }
}

void MachineTimeView::StartTimerIncreasing() {
    isTimerEnabled_ = true;
    UpdateTimeText();
    StartRoutine(IncreaseTime());
}

bool MachineTimeView::ShouldBounce() const {
    return Timer <= BOUNCE_THRESHOLD;
}

void MachineTimeView::UpdateTimeText() {
    if (engine::Text* text = timeText_.Get())
        text->SetText(Formatter::FormatTime(static_cast<float>(Timer)));
}

engine::Routine MachineTimeView::BounceTimeText() {
    engine::Text* text = timeText_.Get();
    const float z = transform().localScale().z;
    KillBounceTweens();
    if (text != nullptr)
        bounceTweens[0] = engine::Tweens::Fade(*text, 0.0f, BOUNCE_HALF_DURATION);
    bounceTweens[1] =
        engine::Tweens::Scale(transform(), engine::Vec3{BOUNCE_SCALE, BOUNCE_SCALE, z}, BOUNCE_HALF_DURATION);
    co_await engine::WaitForSeconds{BOUNCE_BACK_DELAY};
    // The way back takes over from the way out wherever it has got to.
    KillBounceTweens();
    // The Text is looked up again because it may have gone during the wait.
    text = timeText_.Get();
    if (text != nullptr)
        bounceTweens[0] =
            engine::Tweens::Fade(*text, 1.0f, BOUNCE_HALF_DURATION)->SetEase(engine::Ease::Linear);
    bounceTweens[1] = engine::Tweens::Scale(transform(), engine::Vec3{1.0f, 1.0f, z}, BOUNCE_HALF_DURATION);
    co_await engine::WaitForSeconds{BOUNCE_END_DELAY};
}

engine::Routine MachineTimeView::IncreaseTime() {
    while (isTimerEnabled_) {
        co_await engine::WaitForSeconds{1.0f};
        if (!isTimerEnabled_)
            break;
        ++Timer;
    }
}

} // namespace game
