#pragma once
// A scripted player for the calibration scene: it reads the intern's messages by tapping beside
// them, and taps the target circle on the calibration music's beats, a given time late, as the
// running scene shows them. The taps are timed on the "calibration" clock, so they are judged at
// their own instants whatever the frame rate.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "frame/cameras/ViewportUtils.h"
#include "frontend/calibration/CalibrationScenes.h"
#include "level/manager/ScriptedMusicClock.h"
#include "rhythm/calibration/CalibrationManager.h"
#include "rhythm/music/DoubleSourceAudioManager.h"

#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace game::scenarios {

class CalibrationBot {
public:
    using State = CalibrationManager::State;
    /// Runs one frame; false when the game stopped.
    using Stepper = std::function<bool()>;

    explicit CalibrationBot(Stepper step) : step(std::move(step)) {}

    static CalibrationManager* Manager() {
        if (!engine::Engine::HasCurrent())
            return nullptr;
        for (engine::GameObject* root :
             engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects())
            if (root->name() == CalibrationScenes::CALIBRATION_CONTROLLER)
                return root->GetComponent<CalibrationManager>();
        return nullptr;
    }

    static engine::ScriptedInputSource* Script() {
        auto* input = engine::Engine::Current().GetSystem<engine::InputSystem>();
        return input != nullptr ? dynamic_cast<engine::ScriptedInputSource*>(input->source()) : nullptr;
    }

    /// Taps beside the bubble every few frames, as a reader would, until `done` holds.
    bool ReadUntil(const std::function<bool()>& done, int limit = 60 * 60) {
        for (int frame = 0; frame < limit; ++frame) {
            if (done())
                return true;
            if (frame % READING_FRAMES == 0)
                Script()->Tap(
                    engine::ScriptedInputSource::When::AtFrame(engine::Engine::Current().FrameCount() + 1),
                    engine::ScriptedInputSource::Point::Pixels(ASIDE_X, ASIDE_Y));
            if (!step())
                return done();
        }
        return done();
    }

    /// Runs frames until `done` holds.
    bool RunUntil(const std::function<bool()>& done, int limit = 60 * 60) {
        for (int frame = 0; frame < limit; ++frame) {
            if (done())
                return true;
            if (!step())
                return done();
        }
        return done();
    }

    /// Once the circle is out, taps it on `beats` beats of the music, each `late` seconds after its
    /// beat and, with `jitter`, off by a random share of the beat drawn from `seed`.
    void TapBeats(double late, int beats, double jitter = 0.0, uint32_t seed = 1) {
        const double beat = Manager()->BeatDuration();
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> offset(0.0, jitter * beat);
        std::vector<double> lateness;
        for (int k = 0; k < beats; ++k)
            lateness.push_back(late + offset(random));
        TapLate(lateness);
    }

    /// Once the circle is out, taps it on as many beats of the music as `lateness` holds, each
    /// lateness[i] seconds after its beat (negative: before it).
    void TapLate(const std::vector<double>& lateness) {
        CalibrationManager* manager = Manager();
        const double beat = manager->BeatDuration();
        const double now = manager->GetAudioManager()->GetElapsedTime();
        const int first = static_cast<int>(std::ceil(now / beat)) + 1;
        const engine::Vec3 centre = CircleCentre();
        for (size_t i = 0; i < lateness.size(); ++i)
            Script()->Tap(engine::ScriptedInputSource::When::AtClock(
                              ScriptedMusicClock::CALIBRATION_CLOCK_NAME,
                              (first + static_cast<int>(i)) * beat + lateness[i] - EARLY),
                          engine::ScriptedInputSource::Point::Pixels(centre.x, centre.y));
    }

    /// From the welcome to the saved result: reads the messages, taps `late` seconds after the beats
    /// (before them when negative), with `jitter` as in TapBeats.
    bool Calibrate(double late, double jitter = 0.0, uint32_t seed = 1) {
        if (!ReadUntil([] { return Manager() != nullptr && Manager()->IsRhythmTapExpected(); }))
            return false;
        TapBeats(late, MAX_BEATS, jitter, seed);
        return RunUntil([] { return Manager() != nullptr && Manager()->GetState() == State::DONE; }, 60 * 60);
    }

    static engine::Vec3 CircleCentre() {
        engine::GameObject* circle = Manager()->TargetCircleGameObject.Get();
        return ViewportUtils::GetWorldToScreenPoint(circle->transform().position());
    }

    /// Beside the bubble and every button: the road at the bottom right (pixels from the lower left).
    static constexpr float ASIDE_X = 960.0f;
    static constexpr float ASIDE_Y = 120.0f;
    static constexpr int READING_FRAMES = 20;
    /// More beats than a steady player needs.
    static constexpr int MAX_BEATS = 30;
    /// Below each scripted time, so that rounding never pushes a tap into the next frame.
    static constexpr double EARLY = 1e-4;

private:
    Stepper step;
};

} // namespace game::scenarios
