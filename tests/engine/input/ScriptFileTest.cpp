/*
 * Plays input scripts written as JSON, from fixture files and inline strings, and compares what
 * Input reports with what the script asked for. Good scripts run in a test engine whose
 * InputSystem owns the source; after each tick the visible input is read back, as one line of text
 * for whole-run comparison or as the typed text alone. Bad scripts are loaded into a source that
 * is never ticked, since their faults must surface as exceptions during loading. Clocks tie the
 * two halves together: a name used by an event has to be declared in the script or registered
 * before it loads, and the function behind a declared name may follow later.
 */
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TestPaths.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

std::filesystem::path Fixture(const std::string& name) {
    return game::testing::SourceDir() / "tests/engine/input/data" / name;
}

// One line per frame describing everything a reader can see, for comparing whole runs.
std::string Describe() {
    // A touch is written as finger, phase, position and move: "t0/3@400,500d100,0" is finger 0 in
    // phase 3 (Ended) at 400,500 after moving 100 across. Parts with nothing to report are left
    // out, but the mouse position is written on quiet frames too.
    std::ostringstream out;
    out << Time::frameCount() << ":";
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        out << " t" << t.fingerId << "/" << static_cast<int>(t.phase) << "@" << t.position.x << ","
            << t.position.y << "d" << t.deltaPosition.x << "," << t.deltaPosition.y;
    }
    // Down, held and up are asked separately, so the first frame of a press gives two entries,
    // "down:Space held:Space". The loop starts at 1, so code 0 is not asked about.
    for (int k = 1; k < KEY_CODE_COUNT; ++k) {
        auto key = static_cast<KeyCode>(k);
        if (Input::GetKeyDown(key))
            out << " down:" << KeyCodeName(key);
        if (Input::GetKey(key))
            out << " held:" << KeyCodeName(key);
        if (Input::GetKeyUp(key))
            out << " up:" << KeyCodeName(key);
    }
    for (int b = 0; b < 3; ++b) {
        if (Input::GetMouseButtonDown(b))
            out << " mdown" << b;
        if (Input::GetMouseButton(b))
            out << " mheld" << b;
        if (Input::GetMouseButtonUp(b))
            out << " mup" << b;
    }
    out << " m@" << Input::mousePosition().x << "," << Input::mousePosition().y;
    if (!Input::inputString().empty())
        out << " text:" << Input::inputString();
    return out.str();
}

std::vector<std::string> PlayGoodScript(int frames) {
    game::testing::TestEngine engine({.input = true});
    // The engine keeps ownership of the source; this pointer is good for as long as the local
    // engine lives.
    ScriptedInputSource* script = engine.input;
    script->Load(Fixture("good_script.json"));
    // The clock gets its function after loading, which works because a script may declare a clock
    // by name first. Dividing by 10 makes it run at a different rate from game time, so an event
    // waiting on the wrong clock would land on the wrong frame.
    script->SetClock("music", [] { return static_cast<double>(Time::frameCount()) / 10.0; });
    std::vector<std::string> lines;
    for (int i = 0; i < frames; ++i) {
        engine.Tick();
        lines.push_back(Describe());
    }
    // This also guards the frame count passed in: with too few frames, events would still be
    // waiting here.
    EXPECT_TRUE(script->Finished());
    return lines;
}

TEST(ScriptFileTest, GoodFilePlaysAsWritten) {
    std::vector<std::string> run = PlayGoodScript(40);
    // Frames count from 1 and the vector from 0, so frame(3) reads run[2].
    auto frame = [&](int f) { return run[static_cast<size_t>(f - 1)]; };
    // Tap in fractions of the 1080 x 1920 screen; finger 0 is the mouse too.
    EXPECT_EQ(frame(3), "3: t0/0@540,480d0,0 mdown0 mheld0 m@540,480");
    // On the frame of the lift the button reports up and no longer held, while the touch is still
    // listed, in its ended phase.
    EXPECT_EQ(frame(4), "4: t0/3@540,480d0,0 mup0 m@540,480");
    EXPECT_EQ(frame(6), "6: down:Space held:Space m@540,480");
    EXPECT_EQ(frame(7), "7: held:Space m@540,480");
    EXPECT_EQ(frame(8), "8: up:Space m@540,480");
    EXPECT_EQ(frame(10), "10: t0/0@100,500d0,0 mdown0 mheld0 m@100,500");
    // The swipe covers 300 pixels in three steps of 100, reaching 200, 300 and 400 on frames 11,
    // 12 and 13. The last step arrives together with the lift, so the ended touch still carries a
    // move of 100.
    EXPECT_EQ(frame(11), "11: t0/1@200,500d100,0 mheld0 m@200,500");
    EXPECT_EQ(frame(13), "13: t0/3@400,500d100,0 mup0 m@400,500");
    // "time": 0.31 is the 19th frame at 60 frames a second; the key stays held until its keyUp.
    EXPECT_EQ(frame(18), "18: m@400,500");
    EXPECT_EQ(frame(19), "19: down:Escape held:Escape m@400,500");
    EXPECT_EQ(frame(24), "24: held:Escape m@400,500");
    // The music clock (frame / 10) reaches 2.0 on frame 20; finger 1 leaves the mouse alone, and its
    // zero-frame tap still begins for a whole frame.
    EXPECT_EQ(frame(20), "20: t1/0@10,20d0,0 held:Escape m@400,500");
    EXPECT_EQ(frame(21), "21: t1/3@10,20d0,0 held:Escape m@400,500");
    EXPECT_EQ(frame(25), "25: up:Escape m@400,500");
    EXPECT_EQ(frame(30), "30: m@400,500 text:Ada");
    EXPECT_EQ(frame(31), "31: t2/0@5,5d0,0 m@400,500");
    EXPECT_EQ(frame(32), "32: t2/1@15,5d10,0 m@400,500");
    // This finger made its move on frame 32 and lifts where it stands, so its ended touch has a
    // zero move, unlike the swipe of finger 0 above.
    EXPECT_EQ(frame(33), "33: t2/3@15,5d0,0 m@400,500");
    EXPECT_EQ(frame(34), "34: m@400,500");
}

TEST(ScriptFileTest, TheSameScriptGivesTheSameSnapshotsEveryRun) {
    // The two runs use separate engines and sources, so equal lines show that nothing carries over
    // from the first run into the second.
    EXPECT_EQ(PlayGoodScript(40), PlayGoodScript(40));
}

TEST(ScriptFileTest, BadFilesNameTheFileTheEventAndTheFault) {
    struct Case {
        const char* file;
        const char* where; // empty: a fault of the whole file
        const char* what;
    };
    // Event numbers in the messages count from 0, so "event 1" is the second entry of the file's
    // list.
    const Case cases[] = {
        {"bad_unknown_type.json", "event 1", "unknown event type \"tapp\""},
        {"bad_unknown_key.json", "event 0", "unknown key \"Spcae\""},
        {"bad_unknown_field.json", "event 2", "unknown field \"fram\""},
        {"bad_undeclared_clock.json", "event 0", "unknown field \"music\""},
        {"bad_missing_position.json", "event 1", "needs both \"x\" and \"y\""},
        {"bad_swipe_without_length.json", "event 0", "needs \"frames\" or \"duration\""},
        {"bad_not_json.json", "", "not valid JSON"},
        {"no_such_file.json", "", "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        game::testing::TestEngine engine;
        ScriptedInputSource script;
        try {
            script.Load(Fixture(c.file));
            // Reached when Load returns normally. The failure is recorded without leaving the
            // block, so the check after the catch still runs.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            std::string message = e.what();
            EXPECT_NE(message.find(c.file), std::string::npos) << message;
            EXPECT_NE(message.find(c.where), std::string::npos) << message;
            EXPECT_NE(message.find(c.what), std::string::npos) << message;
        }
        // A bad file adds nothing, not even the good events before the bad one.
        EXPECT_TRUE(script.Finished());
    }
}

TEST(ScriptFileTest, AClockRegisteredBeforeLoadingNeedsNoDeclaration) {
    game::testing::TestEngine engine;
    ScriptedInputSource script;
    // Registering the name first makes "beat" a legal field even though the script has no "clocks"
    // list. The clock stands at 0 and the event waits for 4, so an unfinished script shows that
    // the event was really added.
    script.SetClock("beat", [] { return 0.0; });
    EXPECT_NO_THROW(
        script.LoadFromString(R"({"events": [{"beat": 4, "type": "key", "key": "A"}]})", "inline"));
    EXPECT_FALSE(script.Finished());
}

// A script of thousands of clocks, half of them registered before it loads and half declared in it,
// each with two events: every event fires on the first frame its own clock reaches its value, and
// the events due on one frame fire in the order the file gives them.
TEST(ScriptFileTest, EachOfManyClocksFiresItsOwnEvents) {
    // Clock i reads the frame number minus i % 40, so its event for value v is due on frame v + i
    // % 40. Clock 85, for example, runs 5 behind and fires on frames 6 and 8.
    constexpr int CLOCKS = 4000;
    constexpr int SPREAD = 40; // clock i runs SPREAD frames' worth of starts behind clock 0
    constexpr double VALUES[] = {1.0, 3.0};
    game::testing::TestEngine engine({.input = true});
    ScriptedInputSource* script = engine.input;
    auto name = [](int i) { return "c" + std::to_string(i); };
    // The cast to double comes before the subtraction, so a clock that has not started reads below
    // zero (1 - 39 = -38 on frame 1) instead of wrapping around as an unsigned count would.
    for (int i = 0; i < CLOCKS; i += 2)
        script->SetClock(name(i), [i] { return static_cast<double>(Time::frameCount()) - i % SPREAD; });
    std::string declared;
    std::string events;
    // The outer loop runs over the values, so the file lists the events for 1.0 of all clocks
    // before those for 3.0. The semicolon after each number keeps neighbours apart, so "1;2;"
    // cannot be mistaken for "12;".
    for (double value : VALUES)
        for (int i = 0; i < CLOCKS; ++i)
            events += std::string(events.empty() ? "" : ",") + "{\"" + name(i) +
                      "\":" + std::to_string(value) + ",\"type\":\"text\",\"text\":\"" + std::to_string(i) +
                      ";\"}";
    for (int i = 1; i < CLOCKS; i += 2)
        declared += std::string(declared.empty() ? "" : ",") + "\"" + name(i) + "\"";
    script->LoadFromString("{\"clocks\":[" + declared + "],\"events\":[" + events + "]}", "many clocks");
    for (int i = 1; i < CLOCKS; i += 2)
        script->SetClock(name(i), [i] { return static_cast<double>(Time::frameCount()) - i % SPREAD; });

    // The last events are due on frame 3 + 39 = 42; the one frame more must type nothing.
    const int frames = static_cast<int>(VALUES[1]) + SPREAD;
    for (int frame = 1; frame <= frames; ++frame) {
        // Built with the same loop order as the file. On frame 3 it starts with "2;42;" from the
        // value 1.0 and goes on with "0;40;" from the value 3.0.
        std::string expected;
        for (double value : VALUES)
            for (int i = 0; i < CLOCKS; ++i)
                if (static_cast<int>(value) + i % SPREAD == frame)
                    expected += std::to_string(i) + ";";
        engine.Tick();
        ASSERT_EQ(Input::inputString(), expected) << "frame " << frame;
    }
    EXPECT_TRUE(script->Finished());
}

TEST(ScriptFileTest, FieldsOfTheWrongTypeOrKindAreErrors) {
    // These texts parse as JSON, so the refusal has to come from the checks on fields and their
    // values. The line breaks inside some raw strings are plain white space to the parser.
    const char* cases[] = {
        R"({"events": [{"frame": 1, "type": "tap", "x": 1, "y": 1, "key": "A"}]})",
        R"({"events": [{"frame": 1, "type": "tap", "x": "1", "y": 1}]})",
        R"({"events": [{"frame": 1, "type": "tap", "x": 1, "y": 1, "u": 0.5, "v": 0.5}]})",
        R"({"events": [{"frame": -1, "type": "tap", "x": 1, "y": 1}]})",
        R"({"events": [{"frame": 1, "time": 2, "type": "tap", "x": 1, "y": 1}]})",
        R"({"events": [{"type": "tap", "x": 1, "y": 1}]})",
        R"({"events": [{"frame": 1, "type": "tap", "x": 1, "y": 1, "frames": 1, "duration": 0.1}]})",
        // A tap may last no time at all (it still shows for a frame), never less; a swipe must move.
        R"({"events": [{"frame": 1, "type": "tap", "x": 1, "y": 1, "duration": -0.1}]})",
        R"({"events": [{"frame": 1, "type": "tap", "x": 1, "y": 1, "frames": -1}]})",
        R"({"events": [{"frame": 1, "type": "key", "key": "A", "duration": -0.1}]})",
        R"({"events": [{"frame": 1, "type": "swipe", "from": {"x": 1, "y": 1}, "to": {"x": 9, "y": 1},
                        "duration": 0}]})",
        R"({"events": [{"frame": 1, "type": "swipe", "from": {"x": 1, "y": 1}, "to": {"x": 9, "y": 1},
                        "frames": 0}]})",
        R"({"events": [{"frame": 1, "type": "swipe", "from": {"x": 1, "y": 1, "z": 0}, "to": {"u": 1, "v": 1},
                        "frames": 2}]})",
        R"({"events": [{"frame": 1, "type": "keyDown"}]})",
        R"({"events": [{"frame": 1, "type": "text"}]})",
        R"({"events": {"frame": 1}})",
        R"({"events": [], "speed": 2})",
        R"([{"frame": 1, "type": "quit"}])",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        ScriptedInputSource script;
        try {
            script.LoadFromString(text, "inline.json");
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            // Text loaded from memory is reported under the name given with it, in the place a
            // file's path would take.
            EXPECT_NE(std::string(e.what()).find("inline.json"), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace engine
