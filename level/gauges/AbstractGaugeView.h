#pragma once
// Draws points against a maximum as horizontal bars whose x scale follows the points: the won bar
// (points held), the delta bar (a change on its way) and the deleted bar (points removed while an
// add was still animating), over a background. Every change animates; one animation at a time.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"

#include <functional>
#include <memory>

namespace engine {
class Sequence;
class Tween;
} // namespace engine

namespace game {

class AbstractGaugeView : public engine::Component {
public:
    /// Set in the scene.
    engine::Handle<engine::GameObject> BackgroundGameObject;
    engine::Handle<engine::GameObject> DeltaPointsGaugeGameObject;
    engine::Handle<engine::GameObject> DeletedPointsGaugeGameObject;
    engine::Handle<engine::GameObject> WonPointsGaugeGameObject;

    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

    virtual void Init(int gaugeMaxValue);
    virtual void AddPoints(int wonPoints, std::function<void()> callback);
    virtual void RemovePoints(int lostPoints);
    virtual int GetCurrentPoints() const { return currentPoints; }

    void SetScales();
    void SetColors();
    void ForceFinishCurrentAddAnimation();
    float GetPointsPercentage(int points) const;
    static float GetAdjustedValueWithBounds(float fraction, float maxScale);
    void UpdateGaugesWithoutAnimation(float wonFraction, float deltaFraction);

    int GetGaugeMaxValue() const { return gaugeMaxValue; }
    bool IsInCanvas() const { return isInCanvas; }
    bool IsCurrentlyAddingPoints() const { return isCurrentlyAddingPoints; }
    /// Whether a bar animation is running.
    bool IsAnimating() const;

protected:
    virtual engine::Color GetBackgroundColor() const = 0;
    virtual engine::Color GetDeltaPointsColor() const = 0;
    virtual engine::Color GetWonPointsColor() const = 0;
    /// Seconds of one bar animation.
    virtual float GetFillAnimationDelay() const = 0;
    /// The bars' starting x scale in sprite mode.
    virtual int GetStartScaleX() const = 0;

    /// Draws a bar at once at a fraction of its full size.
    static void DrawBar(engine::GameObject* bar, engine::Vec2 fullScale, float fraction);
    static void SetBarScaleX(engine::GameObject* bar, float x);
    static void SetGraphicColor(engine::GameObject* object, engine::Color color);
    /// Completes (running its completion) and kills any running animation, then starts an empty one.
    void ResetSequence();

    std::shared_ptr<engine::Sequence> updateGaugesAnimatedSequence;
    int gaugeMaxValue = 0;
    int currentPointsBeforeRemove = 0;
    int currentPoints = 0;
    bool isInCanvas = false;
    bool isCurrentlyAddingPoints = false;
    engine::Vec2 wonPointsFullScale{1.0f, 1.0f};
    engine::Vec2 deltaPointsFullScale{1.0f, 1.0f};
    engine::Vec2 deletedPointsFullScale{1.0f, 1.0f};

private:
    std::shared_ptr<engine::Tween> BarTween(engine::GameObject* bar, engine::Vec2 fullScale,
                                            float fraction) const;
    void KillSequence();
};

} // namespace game
