/*
 * Plays a timed list of touches, key presses, text, focus changes and quit requests into an
 * InputFrameBuilder. Events come from chained calls or from JSON, and both ways end in Add, which
 * checks each one and appends it to events_. Once per frame Poll reads the named clocks, advances
 * or ends the presses listed in active_, sorts events added since the last sort and fires those
 * that are due. The order lists, due_ and active_ refer to events by index into events_, so its
 * elements must keep their places. Poll needs a current Engine.
 */
#include "engine/input/ScriptedInputSource.h"

#include "engine/assets/BoundedJson.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/InputFrameBuilder.h"

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>
#include <unordered_set>

namespace engine {

namespace {

using Json = nlohmann::json;

// Losing focus twice in a row reaches the engine once, so a script need not track the present
// state.
void ChangeFocus(bool hasFocus) {
    Engine& engine = Engine::Current();
    if (engine.HasFocus() != hasFocus)
        engine.SetFocus(hasFocus);
}

// The file's event types and the fields each may carry, besides "type" and its time.
struct TypeInfo {
    std::string_view name;
    ScriptedInputSource::Type type;
    std::initializer_list<std::string_view> fields;
};

// The lists say what an event may carry, not what it must: required fields are checked in
// LoadFromString. A new type needs a row here, a case there and one in Fire.
const TypeInfo TYPES[] = {
    {"tap", ScriptedInputSource::Type::Tap, {"x", "y", "u", "v", "frames", "duration", "finger"}},
    {"touchDown", ScriptedInputSource::Type::TouchDown, {"x", "y", "u", "v", "finger"}},
    {"touchMove", ScriptedInputSource::Type::TouchMove, {"x", "y", "u", "v", "finger"}},
    {"touchUp", ScriptedInputSource::Type::TouchUp, {"x", "y", "u", "v", "finger"}},
    {"swipe", ScriptedInputSource::Type::Swipe, {"from", "to", "frames", "duration", "finger"}},
    {"key", ScriptedInputSource::Type::Key, {"key", "frames", "duration"}},
    {"keyDown", ScriptedInputSource::Type::KeyDown, {"key"}},
    {"keyUp", ScriptedInputSource::Type::KeyUp, {"key"}},
    {"text", ScriptedInputSource::Type::Text, {"text"}},
    {"focusLost", ScriptedInputSource::Type::FocusLost, {}},
    {"focusGained", ScriptedInputSource::Type::FocusGained, {}},
    {"quit", ScriptedInputSource::Type::Quit, {}},
};

// Farthest a pixel position may lie from the screen's origin.
constexpr double MAX_PIXELS = 1.0e6;

// Reads one event of a script; every complaint names the file and the event.
class EventReader {
public:
    // Keeps a reference to the JSON, so the reader must not outlive it. The index in the messages
    // counts from 0.
    EventReader(const std::string& source, size_t index, const Json& json) : json_(json) {
        prefix_ = "input script \"" + source + "\": event " + std::to_string(index) + ": ";
    }

    // Being noreturn lets Point end on a call to it without returning a value.
    [[noreturn]] void Fail(const std::string& what) const { throw std::runtime_error(prefix_ + what); }

    // at() throws the JSON library's own exception for a missing key, without this reader's
    // prefix, so callers check that the key is there first.
    double Number(const Json& obj, const char* key) const {
        const Json& v = obj.at(key);
        if (!v.is_number())
            Fail(std::string("\"") + key + "\" must be a number");
        return v.get<double>();
    }

    // A position reaches the physics as a float: pixels stay within a screen's reach, fractions
    // within the screen, so that nothing on the way overflows.
    float Coordinate(const Json& obj, const char* key, double lowest, double highest) const {
        double value = Number(obj, key);
        // Written as a negated range test so that NaN, for which both comparisons are false, is
        // refused too.
        if (!(value >= lowest && value <= highest))
            Fail(std::string("\"") + key + "\" is " + obj.at(key).dump() + ", outside " + Text(lowest) +
                 " to " + Text(highest));
        return static_cast<float>(value);
    }

    static std::string Text(double value) { return Json(value).dump(); }

    int Count(const Json& obj, const char* key, int minimum) const {
        const Json& v = obj.at(key);
        // The type is tested before the value is read, so 2.0 is refused as not being an integer.
        // The upper limit fits an int, which keeps the cast below from losing anything.
        if (!v.is_number_integer() || v.get<int64_t>() < minimum || v.get<int64_t>() > 1000000000)
            Fail(std::string("\"") + key + "\" must be a whole number of at least " +
                 std::to_string(minimum));
        return static_cast<int>(v.get<int64_t>());
    }

    std::string String(const Json& obj, const char* key) const {
        const Json& v = obj.at(key);
        if (!v.is_string())
            Fail(std::string("\"") + key + "\" must be a string");
        return v.get<std::string>();
    }

    // One position uses one unit: any of "x", "y" selects pixels, any of "u", "v" selects
    // fractions, and the chosen pair must be complete. So "x" with "v" is a mix, while "x" alone
    // lacks its partner.
    ScriptedInputSource::Point Point(const Json& obj, const std::string& what) const {
        if (!obj.is_object())
            Fail(what + " must be an object with \"x\", \"y\" or \"u\", \"v\"");
        bool pixels = obj.contains("x") || obj.contains("y");
        bool fraction = obj.contains("u") || obj.contains("v");
        if (pixels && fraction)
            Fail(what + " mixes pixels (\"x\", \"y\") and fractions (\"u\", \"v\")");
        if (pixels) {
            if (!obj.contains("x") || !obj.contains("y"))
                Fail(what + " needs both \"x\" and \"y\"");
            return ScriptedInputSource::Point::Pixels(Coordinate(obj, "x", -MAX_PIXELS, MAX_PIXELS),
                                                      Coordinate(obj, "y", -MAX_PIXELS, MAX_PIXELS));
        }
        if (fraction) {
            if (!obj.contains("u") || !obj.contains("v"))
                Fail(what + " needs both \"u\" and \"v\"");
            return ScriptedInputSource::Point::Fraction(Coordinate(obj, "u", 0.0, 1.0),
                                                        Coordinate(obj, "v", 0.0, 1.0));
        }
        Fail(what + " needs a position: \"x\", \"y\" in pixels or \"u\", \"v\" in fractions of the screen");
    }

    // `required` is true for a swipe, which needs a length above 0 to move along. A tap or key may
    // have length 0, and without any length it lasts one frame.
    ScriptedInputSource::Hold Hold(bool required) const {
        bool frames = json_.contains("frames");
        bool duration = json_.contains("duration");
        if (frames && duration)
            Fail("give \"frames\" or \"duration\", not both");
        if (frames)
            return ScriptedInputSource::Hold::Frames(Count(json_, "frames", required ? 1 : 0));
        if (duration) {
            double s = Number(json_, "duration");
            if (s < 0.0 || (required && s <= 0.0))
                Fail(std::string("\"duration\" must be ") + (required ? "above 0" : "0 or more"));
            return ScriptedInputSource::Hold::Seconds(s);
        }
        if (required)
            Fail("a swipe needs \"frames\" or \"duration\"");
        return ScriptedInputSource::Hold::Frames(1);
    }

    KeyCode Key() const {
        if (!json_.contains("key"))
            Fail("needs a \"key\"");
        std::string name = String(json_, "key");
        auto key = KeyCodeFromName(name);
        // KeyCodeFromName knows "None", but pressing it means nothing, so it counts as unknown
        // here.
        if (!key || *key == KeyCode::None)
            Fail("unknown key \"" + name + "\"");
        return *key;
    }

private:
    const Json& json_;
    std::string prefix_;
};

} // namespace

// Fractions are converted at each use, not when the event is added, so they follow the screen's
// current size: 0.5 across a screen 800 pixels wide gives 400.
Vec2 ScriptedInputSource::Point::ToScreen() const {
    if (!fraction)
        return value;
    return {value.x * static_cast<float>(Screen::width()), value.y * static_cast<float>(Screen::height())};
}

// Room for 16 presses under way at once; more than that only costs an allocation.
ScriptedInputSource::ScriptedInputSource() {
    active_.reserve(16);
}

// This and the calls below fill in only the fields their type uses, and the rest keep the Event's
// defaults. Checking is left to Add, whose result allows chaining.
ScriptedInputSource& ScriptedInputSource::Tap(When when, Point at, Hold hold, int finger) {
    return Add({.type = Type::Tap, .when = std::move(when), .position = at, .hold = hold, .finger = finger});
}

ScriptedInputSource& ScriptedInputSource::TouchDown(When when, Point at, int finger) {
    return Add({.type = Type::TouchDown, .when = std::move(when), .position = at, .finger = finger});
}

ScriptedInputSource& ScriptedInputSource::TouchMove(When when, Point at, int finger) {
    return Add({.type = Type::TouchMove, .when = std::move(when), .position = at, .finger = finger});
}

ScriptedInputSource& ScriptedInputSource::TouchUp(When when, Point at, int finger) {
    return Add({.type = Type::TouchUp, .when = std::move(when), .position = at, .finger = finger});
}

ScriptedInputSource& ScriptedInputSource::Swipe(When when, Point from, Point to, Hold hold, int finger) {
    return Add({.type = Type::Swipe,
                .when = std::move(when),
                .position = from,
                .to = to,
                .hold = hold,
                .finger = finger});
}

ScriptedInputSource& ScriptedInputSource::Key(When when, KeyCode key, Hold hold) {
    return Add({.type = Type::Key, .when = std::move(when), .hold = hold, .key = key});
}

ScriptedInputSource& ScriptedInputSource::KeyDown(When when, KeyCode key) {
    return Add({.type = Type::KeyDown, .when = std::move(when), .key = key});
}

ScriptedInputSource& ScriptedInputSource::KeyUp(When when, KeyCode key) {
    return Add({.type = Type::KeyUp, .when = std::move(when), .key = key});
}

ScriptedInputSource& ScriptedInputSource::Text(When when, std::string text) {
    return Add({.type = Type::Text, .when = std::move(when), .text = std::move(text)});
}

ScriptedInputSource& ScriptedInputSource::FocusLost(When when) {
    return Add({.type = Type::FocusLost, .when = std::move(when)});
}

ScriptedInputSource& ScriptedInputSource::FocusGained(When when) {
    return Add({.type = Type::FocusGained, .when = std::move(when)});
}

ScriptedInputSource& ScriptedInputSource::Quit(When when) {
    return Add({.type = Type::Quit, .when = std::move(when)});
}

// The checks that throw invalid_argument come before any clock or event is stored, so a refused
// event leaves the script as it was.
ScriptedInputSource& ScriptedInputSource::Add(Event event) {
    if (event.finger < 0)
        throw std::invalid_argument("scripted input: negative finger id");
    if (event.hold.frames < 0)
        throw std::invalid_argument("scripted input: negative frame count");
    // A swipe without a length in either unit would have no path between its ends, so one of the
    // two must be above 0.
    if (event.type == Type::Swipe && event.hold.frames < 1 && event.hold.seconds <= 0.0)
        throw std::invalid_argument("scripted input: a swipe needs a length above 0");
    bool keyed = event.type == Type::Key || event.type == Type::KeyDown || event.type == Type::KeyUp;
    if (keyed && event.key == KeyCode::None)
        throw std::invalid_argument("scripted input: key event without a key");
    Scheduled s;
    if (event.when.clock == When::Clock::Named) {
        if (event.when.name.empty())
            throw std::invalid_argument("scripted input: clock without a name");
        // Resolved once here, so that polling works with an index instead of looking up a name. A
        // name not seen before gets its slot now, even if SetClock has not supplied its function
        // yet.
        s.clock = ClockIndex(event.when.name);
    }
    s.event = std::move(event);
    events_.push_back(std::move(s));
    // Makes the next Poll rebuild the order lists. An event added while the script runs, with its
    // time already past, therefore fires on that Poll.
    sorted_ = false;
    return *this;
}

// Finds the clock's index or creates the clock. clocks_, clockNow_ and clockSet_ are indexed alike
// and must grow together; an index stays valid because new clocks go at the end.
int ScriptedInputSource::ClockIndex(const std::string& name) {
    const auto [at, added] = clockIndices_.try_emplace(name, static_cast<int>(clocks_.size()));
    if (added) {
        clocks_.push_back({name, {}});
        clockNow_.push_back(0.0);
        clockSet_.push_back(false);
    }
    return at->second;
}

// May come before or after the events that name the clock. Until a function is set, and again
// after an empty one is passed, the events waiting on that clock do not fire.
void ScriptedInputSource::SetClock(const std::string& name, std::function<double()> clock) {
    clocks_[static_cast<size_t>(ClockIndex(name))].read = std::move(clock);
}

void ScriptedInputSource::Load(const std::filesystem::path& file) {
    std::string text;
    try {
        text = BoundedJson::ReadFile(file);
    } catch (const BoundedJson::Error& e) {
        // The reading error does not pass on as its own type: callers see a runtime_error that
        // names the script.
        throw std::runtime_error("input script \"" + file.string() + "\": " + e.what());
    }
    LoadFromString(text, file.string());
}

void ScriptedInputSource::LoadFromString(std::string_view text, const std::string& sourceName) {
    const std::string prefix = "input script \"" + sourceName + "\": ";
    Json root;
    try {
        root = BoundedJson::Parse(text, "the text");
    } catch (const BoundedJson::Error& e) {
        throw std::runtime_error(prefix + "not valid JSON: " + e.what());
    }
    // The order matters: only an object can be asked for "events", and only then is its type
    // looked at.
    if (!root.is_object() || !root.contains("events") || !root["events"].is_array())
        throw std::runtime_error(prefix + "needs an object with an \"events\" array");

    // The clocks registered so far and those the file declares, looked up once per event's key.
    std::unordered_set<std::string_view> clocks;
    // The set holds views of the names in clocks_ and in root, so neither may change while it is
    // in use. The calls to Add, which can extend clocks_, come after its last lookup.
    for (const auto& c : clocks_)
        clocks.insert(c.name);
    for (const auto& [key, value] : root.items()) {
        if (key == "events")
            continue;
        // Unknown fields are errors, so a misspelt "clocks" is reported here and not later as an
        // unknown field of some event.
        if (key != "clocks")
            throw std::runtime_error(prefix + "unknown field \"" + key + "\"");
        if (!value.is_array())
            throw std::runtime_error(prefix + "\"clocks\" must be an array of names");
        for (const Json& name : value) {
            if (!name.is_string() || name.get_ref<const std::string&>().empty())
                throw std::runtime_error(prefix + "\"clocks\" must be an array of names");
            clocks.insert(name.get_ref<const std::string&>());
        }
    }

    // Read everything first, so that a bad file adds nothing.
    std::vector<Event> read;
    const Json& list = root["events"];
    for (size_t index = 0; index < list.size(); ++index) {
        const Json& j = list[index];
        // Made before the object check, so that even an entry of the wrong kind is reported with
        // its index.
        EventReader r(sourceName, index, j);
        if (!j.is_object())
            r.Fail("must be an object");
        if (!j.contains("type") || !j["type"].is_string())
            r.Fail("needs a \"type\"");
        std::string typeName = j["type"].get<std::string>();
        const TypeInfo* info = nullptr;
        for (const TypeInfo& t : TYPES)
            if (t.name == typeName)
                info = &t;
        if (info == nullptr)
            r.Fail("unknown event type \"" + typeName + "\"");

        Event e;
        e.type = info->type;
        // Counts the keys that say when the event happens; there must be exactly one. "frame" is
        // such a key, while "frames" is a length.
        int timings = 0;
        for (const auto& [key, value] : j.items()) {
            if (key == "type")
                continue;
            // The type's own fields are tested first, then "frame" and "time", then clocks. A
            // clock named like one of these cannot time the event: for a tap, "duration" is its
            // length even if a clock has that name.
            if (std::find(info->fields.begin(), info->fields.end(), key) != info->fields.end())
                continue;
            if (key == "frame") {
                e.when = When::AtFrame(static_cast<uint64_t>(r.Count(j, "frame", 0)));
            } else if (key == "time") {
                e.when = When::AtTime(r.Number(j, "time"));
            } else if (clocks.contains(key)) {
                e.when = When::AtClock(key, r.Number(j, key.c_str()));
            } else {
                r.Fail("unknown field \"" + key + "\" for a \"" + typeName + "\" event");
            }
            ++timings;
        }
        if (timings == 0)
            r.Fail("needs a time: \"frame\", \"time\" or the name of a clock");
        if (timings > 1)
            r.Fail("has more than one time");

        if (j.contains("finger"))
            e.finger = r.Count(j, "finger", 0);
        // The position, length and key that each type needs are read here. The loop above has only
        // ruled out fields that do not belong.
        switch (e.type) {
        case Type::Tap:
            e.position = r.Point(j, "the tap");
            e.hold = r.Hold(false);
            break;
        case Type::TouchDown:
        case Type::TouchMove:
        case Type::TouchUp:
            e.position = r.Point(j, "the touch");
            break;
        case Type::Swipe:
            if (!j.contains("from") || !j.contains("to"))
                r.Fail("a swipe needs \"from\" and \"to\"");
            // TYPES covers the event's top level only, so the fields inside the two ends are
            // checked here.
            for (const char* end : {"from", "to"}) {
                if (!j[end].is_object())
                    r.Fail(std::string("\"") + end + "\" must be an object with a position");
                for (const auto& [key, value] : j[end].items())
                    if (key != "x" && key != "y" && key != "u" && key != "v")
                        r.Fail("unknown field \"" + key + "\" in \"" + end + "\"");
            }
            e.position = r.Point(j["from"], "\"from\"");
            e.to = r.Point(j["to"], "\"to\"");
            e.hold = r.Hold(true);
            break;
        case Type::Key:
            e.key = r.Key();
            e.hold = r.Hold(false);
            break;
        case Type::KeyDown:
        case Type::KeyUp:
            e.key = r.Key();
            break;
        case Type::Text:
            if (!j.contains("text"))
                r.Fail("needs a \"text\"");
            e.text = r.String(j, "text");
            break;
        case Type::FocusLost:
        case Type::FocusGained:
        case Type::Quit:
            break;
        }
        read.push_back(std::move(e));
    }
    // The reader has already enforced Add's rules on fingers, lengths and keys, so these events do
    // not fail them halfway through the list.
    for (Event& e : read)
        Add(std::move(e));
}

// True once every event has fired and every press with a length has ended, and also for an empty
// script. An event on a clock without a function keeps it false. The release of a zero-length tap
// may still be waiting in the frame builder at that point.
bool ScriptedInputSource::Finished() const {
    return firedCount_ >= events_.size() && active_.empty();
}

// A length in seconds runs on the named clock that started the press, so it stalls when that clock
// stalls. Events timed by frame or by game time both measure it in game time.
double ScriptedInputSource::LengthClock(const Scheduled& s, double gameTime) const {
    if (s.event.when.clock == When::Clock::Named)
        return clockNow_[static_cast<size_t>(s.clock)];
    return gameTime;
}

// Tells whether a press has lasted its length and sets `progress` from 0 to 1 along it. A length
// in seconds of 0 or more is used before the frame count. With 4 frames from frame 10, frame 12
// gives 0.5 and frame 14 is the end.
bool ScriptedInputSource::HoldOver(const Scheduled& s, const Active& a, uint64_t frame, double gameTime,
                                   float& progress) const {
    const Hold& h = s.event.hold;
    if (h.seconds >= 0.0) {
        double elapsed = LengthClock(s, gameTime) - a.startClock;
        // A clock that ran backwards gives a negative elapsed time, which the clamp holds at 0.
        // The zero length is handled apart to avoid dividing by it.
        progress = h.seconds > 0.0 ? static_cast<float>(std::clamp(elapsed / h.seconds, 0.0, 1.0)) : 1.0f;
        return elapsed >= h.seconds;
    }
    // Unsigned, so `frame` must not be below the start frame or the difference would wrap to a
    // huge length.
    uint64_t elapsed = frame - a.startFrame;
    progress =
        h.frames > 0 ? std::min(1.0f, static_cast<float>(elapsed) / static_cast<float>(h.frames)) : 1.0f;
    return elapsed >= static_cast<uint64_t>(h.frames);
}

// Estimates when a clock reached `value` between the last two polls, assuming that it ran evenly.
// A clock going from 1.0 to 1.5 passes 1.25 halfway, so with frame instants 10.0 and 10.5 the
// answer is 10.25.
double ScriptedInputSource::Interpolate(double previous, bool previousSet, double now, double value) const {
    // A clock that did not run since the last frame, or a value it had already passed then (an event
    // added late), gives this frame's instant.
    if (!hasPrevious_ || !previousSet || !(now > previous) || !(value > previous))
        return frameInstant_;
    const double f = std::clamp((value - previous) / (now - previous), 0.0, 1.0);
    return previousInstant_ + f * (frameInstant_ - previousInstant_);
}

// Gives an event, or the end of a press, the instant its clock reached `value`, not the later
// instant of the frame that noticed it. Events timed by frame have nothing finer and take the
// frame's instant.
double ScriptedInputSource::InstantOf(const Scheduled& s, double value) const {
    switch (s.event.when.clock) {
    case When::Clock::Frame:
        break;
    case When::Clock::Time:
        // Game time needs no flag of its own: hasPrevious_ already tells whether an earlier
        // reading exists.
        return Interpolate(previousGameTime_, true, Engine::Current().GameTime(), value);
    case When::Clock::Named: {
        const auto c = static_cast<size_t>(s.clock);
        // Below 0 a clock has not started, and its reading then tells nothing of when it reached
        // a value: on its first running frame the value lies as many seconds back as it is passed.
        const bool running = clocks_[c].previousSet && clocks_[c].previous >= 0.0;
        // A clock first seen at 0.25 passed 0.125 that much earlier, so the result is 0.125
        // seconds before the frame's instant. The max keeps a value still ahead from giving an
        // instant after the frame.
        if (!running && clockNow_[c] >= 0.0)
            return frameInstant_ - std::max(0.0, clockNow_[c] - value);
        return Interpolate(clocks_[c].previous, running, clockNow_[c], value);
    }
    }
    return frameInstant_;
}

// Finger 0 also acts as the mouse with its primary button; other fingers are touches only. The
// pointer moves before the button goes down, so that the press happens at the touched position.
void ScriptedInputSource::Down(int finger, Vec2 at, double instant, InputFrameBuilder& out) {
    if (finger == 0) {
        out.MouseMove(at, instant);
        out.MouseButton(0, true, instant);
    }
    out.TouchDown(finger, at, instant);
}

void ScriptedInputSource::Move(int finger, Vec2 at, double instant, InputFrameBuilder& out) {
    if (finger == 0)
        out.MouseMove(at, instant);
    out.TouchMove(finger, at, instant);
}

// Mirrors Down: for finger 0 the pointer reaches the final position before the button is released
// there.
void ScriptedInputSource::Up(int finger, Vec2 at, double instant, InputFrameBuilder& out) {
    if (finger == 0) {
        out.MouseMove(at, instant);
        out.MouseButton(0, false, instant);
    }
    out.TouchUp(finger, at, instant);
}

// Only the keys known to KeyEditText also type something. Pressing A sends no character; a script
// that wants one adds a text event.
void ScriptedInputSource::Press(KeyCode key, double instant, InputFrameBuilder& out) {
    out.Key(key, true, instant);
    // A text field hears Backspace and Return as a keyboard's.
    if (std::string_view edit = KeyEditText(key); !edit.empty())
        out.Text(edit);
}

// Takes a press one frame further. Tap and key act only at their end, while a swipe also moves on
// each frame before it. Other types do not get here, since Fire gives a length only to tap, swipe
// and key.
void ScriptedInputSource::Advance(const Active& a, bool over, float progress, double instant,
                                  InputFrameBuilder& out) {
    const Event& e = events_[a.index].event;
    Vec2 from = e.position.ToScreen();
    switch (e.type) {
    case Type::Tap:
        if (over)
            Up(e.finger, from, instant, out);
        break;
    case Type::Swipe:
        if (over)
            Up(e.finger, e.to.ToScreen(), instant, out);
        else
            Move(e.finger, Vec2::Lerp(from, e.to.ToScreen(), progress), instant, out);
        break;
    case Type::Key:
        if (over)
            out.Key(e.key, false, instant);
        break;
    default:
        break;
    }
}

// Starts one due event. Cases that return are complete at once; tap, swipe and key break out of
// the switch to have their length handled below.
void ScriptedInputSource::Fire(size_t index, uint64_t frame, double gameTime, double instant,
                               InputFrameBuilder& out) {
    const Scheduled& s = events_[index];
    const Event& e = s.event;
    switch (e.type) {
    case Type::Tap:
    case Type::Swipe:
        Down(e.finger, e.position.ToScreen(), instant, out);
        break;
    case Type::TouchDown:
        Down(e.finger, e.position.ToScreen(), instant, out);
        return;
    case Type::TouchMove:
        Move(e.finger, e.position.ToScreen(), instant, out);
        return;
    case Type::TouchUp:
        Up(e.finger, e.position.ToScreen(), instant, out);
        return;
    case Type::Key:
        Press(e.key, instant, out);
        break;
    case Type::KeyDown:
        Press(e.key, instant, out);
        return;
    case Type::KeyUp:
        out.Key(e.key, false, instant);
        return;
    case Type::Text:
        out.Text(e.text);
        return;
    case Type::FocusLost:
        // Focus changes and quitting act on the engine immediately and are not queued in the frame
        // builder.
        ChangeFocus(false);
        return;
    case Type::FocusGained:
        ChangeFocus(true);
        return;
    case Type::Quit:
        Application::Quit();
        return;
    }
    // A press with a length: it ends on a later frame, or at once when its length is zero (the
    // frame builder still shows the press for this frame).
    Active a{index, frame, LengthClock(s, gameTime)};
    float progress = 0.0f;
    if (HoldOver(s, a, frame, gameTime, progress))
        Advance(a, true, progress, instant, out);
    else
        active_.push_back(a);
}

void ScriptedInputSource::SortPending() {
    // Once per batch of added events: each clock's waiting events by value, ties in the order added.
    // One pass hands each event to its clock, so the work grows with the events, not with the
    // events times the clocks.
    frameOrder_.order.clear();
    timeOrder_.order.clear();
    for (NamedClock& c : clocks_)
        c.order.clear();
    for (size_t i = 0; i < events_.size(); ++i) {
        const Scheduled& s = events_[i];
        // The cursors restart at 0 below, so an event left in after firing would fire again.
        if (s.fired)
            continue;
        switch (s.event.when.clock) {
        case When::Clock::Frame:
            frameOrder_.order.push_back(i);
            break;
        case When::Clock::Time:
            timeOrder_.order.push_back(i);
            break;
        case When::Clock::Named:
            clocks_[static_cast<size_t>(s.clock)].order.push_back(i);
            break;
        }
    }
    auto byValue = [this](std::vector<size_t>& order, size_t& cursor) {
        cursor = 0;
        std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
            return events_[a].event.when.at < events_[b].event.when.at;
        });
    };
    byValue(frameOrder_.order, frameOrder_.cursor);
    byValue(timeOrder_.order, timeOrder_.cursor);
    for (NamedClock& c : clocks_)
        byValue(c.order, c.cursor);
    sorted_ = true;
}

// Takes events from the front up to the first one still ahead, which is enough because the list is
// sorted by value. The cursor only moves forward, so a clock that goes back does not repeat
// events. The test is at-or-before, so an event for frame 5 still fires if the first poll comes at
// frame 7.
void ScriptedInputSource::CollectDue(std::vector<size_t>& order, size_t& cursor, double now) {
    while (cursor < order.size() && events_[order[cursor]].event.when.at <= now)
        due_.push_back(order[cursor++]);
}

// Meant to run once per frame, after the builder has begun it: the readings stored at the end
// count as the previous frame's on the next call.
void ScriptedInputSource::Poll(InputFrameBuilder& out) {
    Engine& engine = Engine::Current();
    const uint64_t frame = engine.FrameCount();
    const double gameTime = engine.GameTime();
    frameInstant_ = engine.FrameInstant();
    for (size_t i = 0; i < clocks_.size(); ++i) {
        // Each clock is read once, up front, so that all its events and presses see the same value
        // this frame. A clock without a function keeps its last reading.
        clockSet_[i] = static_cast<bool>(clocks_[i].read);
        if (clockSet_[i])
            clockNow_[i] = clocks_[i].read();
    }

    // Presses already under way go first, so that a finger lifted this frame is free for a new tap.
    size_t kept = 0;
    // Compacts active_ in place: `kept` never passes `i`, so the presses that go on slide down in
    // order without overwriting one not yet visited.
    for (size_t i = 0; i < active_.size(); ++i) {
        const Active a = active_[i];
        const Scheduled& s = events_[a.index];
        float progress = 0.0f;
        bool over = HoldOver(s, a, frame, gameTime, progress);
        // Computed even while the press goes on, but used only when it is over; until then a
        // swipe's move carries the frame's instant. A length in frames ends at the frame's
        // instant.
        const double end =
            s.event.hold.seconds >= 0.0 ? InstantOf(s, a.startClock + s.event.hold.seconds) : frameInstant_;
        Advance(a, over, progress, over ? end : frameInstant_, out);
        if (!over)
            active_[kept++] = a;
    }
    active_.resize(kept);

    // Comes after the loop above, which uses events_ but not the order lists, and before
    // CollectDue, which needs them sorted.
    if (!sorted_)
        SortPending();
    due_.clear();
    CollectDue(frameOrder_.order, frameOrder_.cursor, static_cast<double>(frame));
    CollectDue(timeOrder_.order, timeOrder_.cursor, gameTime);
    for (size_t c = 0; c < clocks_.size(); ++c)
        if (clockSet_[c])
            CollectDue(clocks_[c].order, clocks_[c].cursor, clockNow_[c]);
    // Events due on the same frame fire in the order they were added.
    std::sort(due_.begin(), due_.end());
    for (size_t index : due_) {
        Scheduled& s = events_[index];
        // Marked here because SortPending drops fired events by this flag, and counted for
        // Finished.
        s.fired = true;
        ++firedCount_;
        Fire(index, frame, gameTime, InstantOf(s, s.event.when.at), out);
    }

    // Stored last, since the calls to InstantOf above still need the values of the frame before.
    previousInstant_ = frameInstant_;
    previousGameTime_ = gameTime;
    hasPrevious_ = true;
    for (size_t i = 0; i < clocks_.size(); ++i) {
        clocks_[i].previous = clockNow_[i];
        // Kept for each clock because one may get its function in the middle of a run; its first
        // reading then has no earlier one to interpolate from.
        clocks_[i].previousSet = clockSet_[i];
    }
}

} // namespace engine
