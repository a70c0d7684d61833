#pragma once
// A fading ribbon left behind a moving object: while emitting, the object's world position is
// recorded each frame it has moved far enough, and every recorded point lives `time` seconds of game
// time, the ribbon narrowing and fading from the head (newest point) to the tail. Points sit in a
// fixed ring buffer, so a long trail drops its oldest points rather than allocate.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vec3.h"
#include "engine/render/Drawable.h"

#include <array>
#include <cstddef>
#include <string>

namespace engine {

class TrailRenderer : public Component, public Drawable {
public:
    /// Points the ring buffer holds; a newer point replaces the oldest.
    static constexpr size_t MAX_POINTS = 128;

    /// Seconds a point lives, usually 0.2 to 0.5.
    float time = 0.3f;
    /// Ribbon width in world units at the head and at the tail.
    float startWidth = 0.25f;
    float endWidth = 0.0f;
    /// Colour at the head and at the tail (alpha included); each point also fades with its age.
    Color startColor = Color::White();
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    /// World units the object must move before a new point is recorded.
    float minVertexDistance = 0.05f;
    std::string sortingLayerName = "Foreground";
    int sortingOrder = 0;

    bool emitting() const { return emitting_; }
    /// Stopping keeps the recorded points: they fade out by themselves.
    void SetEmitting(bool emitting);
    /// Forgets every point.
    void Clear();

    /// Live points, oldest first.
    size_t positionCount() const { return count_; }
    /// The i-th live point, oldest first (i below positionCount()).
    Vec3 GetPosition(size_t index) const;
    /// Game-time age in seconds of the i-th live point.
    float GetAge(size_t index) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

    int drawLayer() const override;
    int drawOrder() const override { return sortingOrder; }
    void Draw(RenderContext& context, const Camera* camera) override;

private:
    struct Point {
        Vec3 position;
        float birth = 0.0f;
    };

    const Point& At(size_t index) const { return points_[(head_ + index) % MAX_POINTS]; }
    void Push(Vec3 position, float now);
    void DropExpired(float now);

    std::array<Point, MAX_POINTS> points_{};
    size_t head_ = 0; // index of the oldest live point
    size_t count_ = 0;
    bool emitting_ = true;
};

} // namespace engine
