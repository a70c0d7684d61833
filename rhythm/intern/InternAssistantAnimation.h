#pragma once
// The intern's body: the "InternArmature" skeleton, built as a child of this object when the
// component is created, its named animations and its walks across the screen. The armature's
// object is what moves; InternAssistantManager ties the animations to a rhythm clock.

#include "engine/anim/AnimationConfig.h"
#include "engine/anim/Armature.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Sequence;
class Tweener;
} // namespace engine

namespace game {

class LogManager;

class InternAssistantAnimation : public engine::Component {
public:
    using Callback = std::function<void()>;

    static constexpr const char* TAG = "InternAssistantAnimation";
    static constexpr const char* SKELETON_DATA = "UI_intern_animation/UI_intern_animation_ske";
    static constexpr const char* TEXTURE_ATLAS = "UI_intern_animation/UI_intern_animation_tex";
    /// 100 skeleton pixels to one world unit.
    static constexpr float SKELETON_SCALE = 0.01f;
    static constexpr const char* ARMATURE_NAME = "InternArmature";
    /// The intern stands over the level's characters and under the interface.
    static constexpr const char* SORTING_LAYER = "Foreground";

    static constexpr const char* ANIM_IDLE = "idle_normal01";
    static constexpr const char* ANIM_IDLE_BORED = "idle_normal02";
    /// One stroke per beat; lasts one second of animation time, so bpm / 60 makes it one beat.
    static constexpr const char* ANIM_RHYTHM = "rhythm";
    static constexpr const char* ANIM_RHYTHM_SETBACK = "rhythm_setback";
    static constexpr const char* ANIM_START = "rhythm_start";
    static constexpr const char* ANIM_END = "rhythm_end";
    /// Seconds of "rhythm" at which the stick is up, ready to fall on the tambourine.
    static constexpr float TAMBOURIN_STICK_UP_PROGRESS = 0.7f;
    /// Seconds the tambourine takes to come up before ShowInstrument calls back.
    static constexpr float SHOW_INSTRUMENT_DURATION = 1.6f;
    static constexpr float TAMBOURIN_TAP_DELAY = 0.2f;
    /// Off-screen start, as a viewport x.
    static constexpr float START_VIEWPORT_X = -1.2f;
    static constexpr float ARMATURE_Z = 1.0f;
    /// Screen widths from world x 0 where a walk off ends.
    static constexpr float MOVE_OUT_SCREEN_WIDTHS = 1.5f;
    /// Screen widths from world x 0 where each panic run turns.
    static constexpr float PANIC_SCREEN_WIDTHS = 1.4f;

    // Settings; the scene may change them before the component starts.
    float MoveInDuration = 1.0f;
    engine::Ease MoveInEase = engine::Ease::OutBack;
    float MoveOutDuration = 1.0f;
    engine::Ease MoveOutEase = engine::Ease::InBack;
    float PanicMoveOutDuration = 0.6f;
    engine::Ease PanicMoveOutEase = engine::Ease::InOutCubic;
    float PanicOutIntervalDuration = 1.0f;
    /// Not used by any move.
    float TravelingSpeed = 10.0f;
    float ScaleFactor = 0.8f;
    int SortingOrder = 100;
    /// Height of the character as a viewport fraction; each scene sets its own.
    float TargetViewportYPosition = 0.3f;

    InternAssistantAnimation();

    /// Moves the armature's world x to the target, then runs the callback.
    std::shared_ptr<engine::Tweener> MoveHorizontally(float targetXPosition, float duration,
                                                      engine::Ease ease, Callback callback);
    /// To world x 0.
    std::shared_ptr<engine::Tweener> MoveIn(Callback callback);
    std::shared_ptr<engine::Tweener> MoveOutToRight(Callback callback);
    std::shared_ptr<engine::Tweener> MoveOutToLeft(Callback callback);
    /// Runs off to the right, then to the left, then walks back in to x 0.
    std::shared_ptr<engine::Sequence> ShowPanicMoves(Callback callback);

    void PlayIdleAnimation();
    void PlayIdleBoredAnimation();
    /// The tambourine comes up; with `stayHandUp` it stays up and the callback runs 1.6 s later.
    void ShowInstrument(bool stayHandUp, Callback callback);
    /// Stops "rhythm" in the prepared position, 0.7 beat after its start.
    void GetReadyToTap(float bpm);
    /// "rhythm" from its start, one loop per beat.
    void PlayRhythm(float bpm);
    /// "rhythm" from `progress` seconds of animation time, one loop per beat.
    void PlayRhythmFromProgress(float bpm, float progress);
    void PlayRhythmFromPreparedPosition(float bpm);
    /// "rhythm_end" once, then the idle animation.
    void HideInstrument();
    /// Stops the current animation where it is.
    void Stop();
    /// Resumes the last animation from where it stopped.
    void Play();

    engine::AnimationConfig BuildPlayConfig(const std::string& animName) const;
    engine::AnimationConfig BuildPlayRhythmConfig(const std::string& animName, float bpm) const;
    /// Seconds of "rhythm" at `bpm` from the prepared position to the end of the stroke.
    static float GetTimeFromPreparedPositionToCompletion(float bpm);
    /// Seconds from the start of the stroke to the stick's hit, at any tempo.
    static float GetDelayToTambourinTap(float bpm);

    /// Null until the component has been created (or when the skeleton could not be built).
    engine::Armature* GetArmature() const { return armature.Get(); }

    void OnCreate() override;
    void OnStart() override;

protected:
    /// Width of the visible world, in world units.
    static float ScreenWidthInWorldUnits();

    engine::Handle<engine::Armature> armature;
    engine::RoutineHandle showInstrumentRoutine;
    LogManager& logManager;

private:
    void PlayConfig(const engine::AnimationConfig& config);
    void StopPendingShowInstrument();
    engine::Routine KeepInstrumentUp(Callback callback);
    engine::Routine StopInPreparedPosition(float delay);
    engine::Routine WaitForInstrumentHidden();

    engine::AnimationConfig lastPlayConfig;
};

} // namespace game
