#pragma once
// The pointing hand of the tutorials: an interface picture that taps in time with the beat, slides
// as for a swipe or nudges towards a point, cycle after cycle, until told to stop; it can glide to
// a new place and turn before it starts again. Every movement is one looping tween sequence on the
// game clock, so a stop asked during a cycle takes effect at that cycle's end.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec2.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <memory>

namespace engine {
class GameObject;
class Image;
class Sequence;
class Transform;
class Tween;
class Tweener;
} // namespace engine

namespace game {

class HandAssistantManager : public engine::Component {
public:
    using Callback = std::function<void()>;

    enum class MovementType { SLICE = 0, TAP = 1, SHOW = 2 };
    enum class HandOrientation { VERTICAL = 0, HORIZONTAL = 1 };

    static constexpr const char* TAG = "HandAssistantManager";
    /// Canvas units the hand rises in a tap.
    static constexpr float TAP_MOVE_DISTANCE = 50.0f;
    /// Canvas units the hand slides in a slice.
    static constexpr float SLICE_MOVE_DISTANCE = 250.0f;
    /// Until its user sets one: a beat at 100 beats per minute.
    static constexpr float DEFAULT_BEAT_DURATION = 0.6f;

    // Set in the scene.
    engine::Handle<engine::GameObject> HandGameObject;
    engine::Handle<engine::GameObject> HaloGameObject;
    MovementType Movement = MovementType::SLICE;
    bool MoveOnAwake = true;
    bool ShowHalo = false;
    float Scale = 1.0f;

    // Timings: factors are fractions of a beat, durations seconds.
    float HandTapMoveUpDurationFactor = 0.3f;
    engine::Ease HandTapMoveUpEase = engine::Ease::InCubic;
    float HandTapMoveDownDurationFactor = 0.7f;
    engine::Ease HandTapMoveDownEase = engine::Ease::OutCubic;
    float HandTapScaleUpFactor = 1.1f;
    /// Degrees about the hand's local x axis.
    float HandTapRotateInAngle = 40.0f;
    /// Canvas units of a show movement; a horizontal one stores its signed value back here.
    float ShowMoveMagnitude = 50.0f;
    float HandShowMoveUpDurationFactor = 0.3f;
    engine::Ease HandShowMoveUpEase = engine::Ease::InCubic;
    float HandShowMoveDownDurationFactor = 0.7f;
    engine::Ease HandShowMoveDownEase = engine::Ease::OutCubic;
    float HandSliceMoveDownDuration = 0.5f;
    engine::Ease HandSliceMoveDownEase = engine::Ease::InCubic;
    /// Not used by any movement.
    float HandSliceMoveUpDuration = 0.5f;
    engine::Ease HandSliceMoveUpEase = engine::Ease::InCubic;
    float HandFadeInDuration = 0.5f;
    engine::Ease HandFadeInEase = engine::Ease::OutQuint;
    float HandFadeOutDuration = 0.5f;
    engine::Ease HandFadeOutEase = engine::Ease::InQuint;
    float MoveToNewPositionDuration = 0.5f;

    /// Seconds of a beat; the hand's user sets it (the tap and show movements last one beat).
    float beatDuration = DEFAULT_BEAT_DURATION;

    /// Scale to `Scale`, then the chosen movement when the hand should move; the halo when asked.
    void Show();
    void PlayTapMovement();
    void PlaySliceMovement();
    void PlayShowMovement(bool fadeIn);
    /// Keeps the orientation; from no rotation, turns by zRotation degrees about z while gliding
    /// to the world position (z 0), then calls back.
    void SetPositionAndZRotation(engine::Vec2 position, HandOrientation handOrientation, int zRotation,
                                 Callback callback);
    /// At once: the movement and the glide are killed and the callback runs. Otherwise the current
    /// cycle ends first, then the hand's object is switched off and the callback runs, once.
    void StopMoving(bool immediate, Callback callback);
    void Init(float beat);
    /// A tap movement after HandTapMoveDownDurationFactor beats.
    void PlayTapMovementAfterConsistentDelay();

    bool ShouldMove() const { return shouldMove; }
    bool IsMoving() const;
    HandOrientation GetHandOrientation() const { return handOrientation; }
    engine::Image* GetImage() const;

    void OnCreate() override;
    void OnEnable() override;

private:
    /// Starts a cycle that repeats for as long as the hand should move.
    void StartCycle(std::shared_ptr<engine::Sequence> cycle);
    void OnCycleEnd();
    void KillMovement();
    std::shared_ptr<engine::Tweener> RotateLocalX(float degrees, float duration);
    engine::Routine TapAfter(float delay);

    engine::Handle<engine::Image> image;
    bool shouldMove = true;
    Callback stopMovingCallback;
    std::shared_ptr<engine::Sequence> movement;
    std::shared_ptr<engine::Tween> glide;
    std::shared_ptr<engine::Tween> fade;
    HandOrientation handOrientation = HandOrientation::VERTICAL;
};

} // namespace game
