#pragma once
// Input from a script of timed events, for headless runs and tests: the same script gives the same
// snapshots on every run. Events are added in code or loaded from a JSON file.
//
// Each event fires on the first frame where its clock has reached its value:
//   "frame": N    the engine's frame count (the Nth Tick is frame N; frame 0 or 1 is the first frame)
//   "time": S     game seconds on the frame clock (Time::time()); stands still while the time scale is 0
//   "NAME": V     an external clock registered with SetClock("NAME", ...), e.g. "music": 12.0; until
//                 the clock is registered the event waits
// Positions are screen pixels "x", "y" (origin at the lower left, y up) or fractions of the screen
// "u", "v" in 0..1 (0,0 lower left), turned into pixels when the event fires, so one script serves the
// 1080 x 1920 headless screen and a smaller window alike. Finger 0 is also the mouse: its touches
// move the pointer and press mouse button 0, as a touch does on a phone.
//
// The file:
//   {
//     "clocks": ["music"],                  optional: external clocks the events use
//     "events": [
//       {"frame": 30, "type": "tap", "u": 0.5, "v": 0.4},                 up one frame later
//       {"time": 2.5, "type": "tap", "x": 540, "y": 900, "frames": 3},    up three frames later
//       {"music": 12.0, "type": "tap", "u": 0.5, "v": 0.5, "duration": 0.1},
//       {"frame": 60, "type": "swipe", "from": {"u": 0.2, "v": 0.5}, "to": {"u": 0.8, "v": 0.5},
//        "duration": 0.15},                 down, a move on each frame, up at "to"
//       {"frame": 70, "type": "touchDown", "finger": 1, "x": 100, "y": 100},
//       {"frame": 71, "type": "touchMove", "finger": 1, "x": 140, "y": 100},
//       {"frame": 72, "type": "touchUp", "finger": 1, "x": 140, "y": 100},
//       {"frame": 80, "type": "key", "key": "Space"},                     up on the next frame
//       {"frame": 85, "type": "key", "key": "Left", "frames": 10},       held ten frames
//       {"frame": 90, "type": "keyDown", "key": "Escape"},
//       {"frame": 91, "type": "keyUp", "key": "Escape"},
//       {"frame": 95, "type": "text", "text": "Ada"},
//       {"frame": 100, "type": "focusLost"},
//       {"frame": 110, "type": "focusGained"},
//       {"frame": 200, "type": "quit"}
//     ]
//   }
// Each event carries the instant at which its clock reached its value, found between this frame and
// the one before from the two readings of the clock (a "frame" event happens at its frame's
// instant), so a tap judged at its own instant does not depend on the frame rate. A named clock
// counts seconds and has not started while it reads below 0: on its first frame at 0 or more, an
// event lies as many seconds before that frame as the reading has passed its value.
// Lengths: "frames" counts frames; "duration" is seconds on the event's own clock (game time for
// frame-timed events). A tap or key lasts one frame unless told; a swipe needs one of them. "finger"
// defaults to 0. Key names are the KeyCode names ("Space", "Escape", "A", "Alpha1", "Left", ...); a
// press of Backspace or Return edits a text field as a keyboard's does.
// Anything else (an unknown type, field, key name or clock, a missing position or time) is an error:
// std::runtime_error naming the file and the index of the event (0 for the first). So is a position
// out of range ("u", "v" outside 0..1, "x", "y" beyond 1,000,000 pixels) and a file beyond the
// bounded reader's size or nesting limit (engine::BoundedJson).

#include "engine/core/Vec2.h"
#include "engine/input/IInputSource.h"
#include "engine/input/KeyCode.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class ScriptedInputSource : public IInputSource {
public:
    /// When an event fires.
    struct When {
        enum class Clock { Frame, Time, Named };
        Clock clock = Clock::Frame;
        double at = 0.0;
        std::string name;

        static When AtFrame(uint64_t frame) { return {Clock::Frame, static_cast<double>(frame), {}}; }
        static When AtTime(double seconds) { return {Clock::Time, seconds, {}}; }
        static When AtClock(std::string name, double value) { return {Clock::Named, value, std::move(name)}; }
    };

    /// A screen point in pixels, or in fractions of the screen resolved when the event fires.
    struct Point {
        Vec2 value;
        bool fraction = false;

        static Point Pixels(float x, float y) { return {{x, y}, false}; }
        static Point Fraction(float u, float v) { return {{u, v}, true}; }
        Vec2 ToScreen() const;
    };

    /// How long a press or a swipe lasts: frames, or seconds on the event's clock.
    struct Hold {
        int frames = 1;
        double seconds = -1.0; // used when not negative

        static Hold Frames(int n) { return {n, -1.0}; }
        static Hold Seconds(double s) { return {0, s}; }
    };

    enum class Type {
        Tap,
        TouchDown,
        TouchMove,
        TouchUp,
        Swipe,
        Key,
        KeyDown,
        KeyUp,
        Text,
        FocusLost,
        FocusGained,
        Quit
    };

    struct Event {
        Type type = Type::Tap;
        When when;
        Point position; // touches; the start of a swipe
        Point to;       // the end of a swipe
        Hold hold;      // tap, key, swipe
        int finger = 0;
        KeyCode key = KeyCode::None;
        std::string text;
    };

    ScriptedInputSource();

    ScriptedInputSource& Tap(When when, Point at, Hold hold = Hold::Frames(1), int finger = 0);
    ScriptedInputSource& TouchDown(When when, Point at, int finger = 0);
    ScriptedInputSource& TouchMove(When when, Point at, int finger = 0);
    ScriptedInputSource& TouchUp(When when, Point at, int finger = 0);
    ScriptedInputSource& Swipe(When when, Point from, Point to, Hold hold, int finger = 0);
    ScriptedInputSource& Key(When when, KeyCode key, Hold hold = Hold::Frames(1));
    ScriptedInputSource& KeyDown(When when, KeyCode key);
    ScriptedInputSource& KeyUp(When when, KeyCode key);
    ScriptedInputSource& Text(When when, std::string text);
    ScriptedInputSource& FocusLost(When when);
    ScriptedInputSource& FocusGained(When when);
    ScriptedInputSource& Quit(When when);
    /// Throws std::invalid_argument for a negative length or finger, or a swipe without a length.
    ScriptedInputSource& Add(Event event);

    /// Appends the events of a script file (format above). Throws std::runtime_error naming the file.
    void Load(const std::filesystem::path& file);
    /// The same from text; `sourceName` names it in errors.
    void LoadFromString(std::string_view json, const std::string& sourceName);

    /// Registers (or, with an empty function, removes) an external clock, read once per frame.
    void SetClock(const std::string& name, std::function<double()> clock);

    /// Every event has fired and every press and swipe has ended.
    bool Finished() const;

    void Poll(InputFrameBuilder& frame) override;

private:
    struct NamedClock {
        std::string name;
        std::function<double()> read;
        // Its reading at the frame before, to find the instant it reached an event's value.
        double previous = 0.0;
        bool previousSet = false;
        // Indices of its events not yet fired, by value; `cursor` is the first not yet due.
        std::vector<size_t> order;
        size_t cursor = 0;
    };
    struct Scheduled {
        Event event;
        int clock = -1; // index into clocks_ for named clocks
        bool fired = false;
    };
    struct Active {
        size_t index; // into events_
        uint64_t startFrame;
        double startClock; // the event's length clock when it fired
    };
    // The frame and game-time clocks' orders, beside the named clocks'.
    struct Order {
        std::vector<size_t> order;
        size_t cursor = 0;
    };

    int ClockIndex(const std::string& name);
    double LengthClock(const Scheduled& s, double gameTime) const;
    bool HoldOver(const Scheduled& s, const Active& a, uint64_t frame, double gameTime,
                  float& progress) const;
    /// The instant between the last frame and this one at which the clock of `s` (or its length
    /// clock) reached `value`; this frame's instant when that cannot be told.
    double InstantOf(const Scheduled& s, double value) const;
    double Interpolate(double previous, bool previousSet, double now, double value) const;
    void SortPending();
    void CollectDue(std::vector<size_t>& order, size_t& cursor, double now);
    void Fire(size_t index, uint64_t frame, double gameTime, double instant, InputFrameBuilder& out);
    void Advance(const Active& a, bool over, float progress, double instant, InputFrameBuilder& out);
    static void Down(int finger, Vec2 at, double instant, InputFrameBuilder& out);
    static void Move(int finger, Vec2 at, double instant, InputFrameBuilder& out);
    static void Up(int finger, Vec2 at, double instant, InputFrameBuilder& out);
    static void Press(KeyCode key, double instant, InputFrameBuilder& out);

    std::vector<Scheduled> events_;
    std::vector<NamedClock> clocks_;
    std::unordered_map<std::string, int> clockIndices_; // into clocks_, by name
    std::vector<double> clockNow_;                      // named clocks read this frame
    std::vector<bool> clockSet_;
    std::vector<Active> active_;
    Order frameOrder_;
    Order timeOrder_;
    std::vector<size_t> due_; // this frame's events, reused
    size_t firedCount_ = 0;
    bool sorted_ = true;
    // The frame before: its instant and game time.
    double previousInstant_ = 0.0;
    double previousGameTime_ = 0.0;
    bool hasPrevious_ = false;
    double frameInstant_ = 0.0;
};

} // namespace engine
