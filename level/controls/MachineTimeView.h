#pragma once
// The countdown of the heads-up display ("m:ss"). The level calls DecreaseTime once per music second;
// during the last ten seconds each call pulses the text, and the call that reaches 0 stops the
// pulse and tells the listener once. A level that plays indefinitely keeps showing 0:00.
//
// Scene set-up: a Text on this object or a child; the view's own transform is what pulses.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

#include <array>
#include <memory>

namespace engine {
class Tween;
}

namespace game {

class IMachineTimeViewListener;

class MachineTimeView : public engine::Component {
public:
    static constexpr const char* TAG = "MachineTimeView";
    /// From this many seconds left (included) every call pulses the text.
    static constexpr int BOUNCE_THRESHOLD = 10;

    /// Seconds shown.
    int Timer = 0;
    /// May be null; not owned.
    IMachineTimeViewListener* Listener = nullptr;

    void OnCreate() override;

    void InitCountdown(int time);
    /// Levels that play indefinitely: 0 and no countdown.
    void InitTimer();
    void DecreaseTime();
    /// Ends the pulse and the increasing timer, and puts the text back to full size and opacity.
    void StopTimer();
    /// Shows the timer, then adds a second to it each second until StopTimer (the text stays).
    void StartTimerIncreasing();
    void UpdateTimeText();
    /// The countdown is in its last ten seconds (or past them).
    bool ShouldBounce() const;

    engine::Routine BounceTimeText();
    engine::Routine IncreaseTime();

    bool isTimerEnabled() const { return isTimerEnabled_; }
    engine::Text* timeText() const { return timeText_.Get(); }

private:
    void KillBounceTweens();

    bool isTimerEnabled_ = false;
    /// The text fade and the scale of the bounce under way.
    std::array<std::shared_ptr<engine::Tween>, 2> bounceTweens;
    engine::Handle<engine::Text> timeText_;
};

} // namespace game
