/*
 * Records where an object has been and draws the path as a ribbon of quads. OnLateUpdate first
 * expires old points and then, while emitting, adds the current position if it is far enough from
 * the last one. The points sit in a ring described by head_ and count_, which Push and DropExpired
 * move and At reads, oldest first. Draw joins neighbouring points, taking width and colour from
 * their ages.
 */
#include "engine/fx/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void TrailRenderer::SetEmitting(bool emitting) {
    emitting_ = emitting;
}

void TrailRenderer::Clear() {
    head_ = 0;
    count_ = 0;
}

// An index past the live points gives a default Vec3 instead of a stale slot.
Vec3 TrailRenderer::GetPosition(size_t index) const {
    return index < count_ ? At(index).position : Vec3{};
}

float TrailRenderer::GetAge(size_t index) const {
    return index < count_ ? Time::time() - At(index).birth : 0.0f;
}

void TrailRenderer::OnEnable() {
    ShowDrawable();
}

void TrailRenderer::OnDisable() {
    HideDrawable();
}

void TrailRenderer::Push(Vec3 position, float now) {
    if (count_ == MAX_POINTS) {
        // When full, the oldest slot is freed for the write below: from head_ 0 and 128 points,
        // head_ becomes 1, count_ 127, and the new point goes to (1 + 127) % 128 = 0.
        head_ = (head_ + 1) % MAX_POINTS;
        --count_;
    }
    points_[(head_ + count_) % MAX_POINTS] = Point{position, now};
    ++count_;
}

void TrailRenderer::DropExpired(float now) {
    // Points are stored in the order they were recorded, so the loop can stop at the first one
    // still alive.
    while (count_ > 0 && now - At(0).birth >= time) {
        head_ = (head_ + 1) % MAX_POINTS;
        --count_;
    }
}

void TrailRenderer::OnLateUpdate() {
    const float now = Time::time();
    // Runs before the emitting test, so a trail that no longer emits still runs out.
    DropExpired(now);
    if (!emitting_)
        return;
    const Vec3 position = transform().position();
    if (count_ == 0) {
        Push(position, now);
        return;
    }
    // Measured from the last recorded point, not from the last frame, so slow movement adds up
    // until it counts.
    const Vec3 last = At(count_ - 1).position;
    if ((position - last).Magnitude() >= minVertexDistance)
        Push(position, now);
}

int TrailRenderer::drawLayer() const {
    return SpriteRenderer::SortingLayerIndex(sortingLayerName);
}

void TrailRenderer::Draw(RenderContext& context, const Camera* camera) {
    if (camera == nullptr || count_ < 2 || time <= 0.0f)
        return;
    const float now = Time::time();
    const Transform::Affine toScreen = camera->WorldToScreenMatrix();
    for (size_t i = 0; i + 1 < count_; ++i) {
        const Point& tail = At(i);
        const Point& head = At(i + 1);
        const float dx = head.position.x - tail.position.x;
        const float dy = head.position.y - tail.position.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        // Points that differ in z alone have no direction in the plane, and the normal below
        // divides by this length.
        if (length <= 0.0f)
            continue;
        // 0 at the newest point, 1 where a point is about to expire.
        const float tailAge = std::clamp((now - tail.birth) / time, 0.0f, 1.0f);
        const float headAge = std::clamp((now - head.birth) / time, 0.0f, 1.0f);
        // With widths 0.25 and 0, a point at half its life gets 0.5 * 0.125 = 0.0625 on either
        // side. Neighbouring segments compute the same width at their shared point.
        const float tailHalf = 0.5f * (startWidth + (endWidth - startWidth) * tailAge);
        const float headHalf = 0.5f * (startWidth + (endWidth - startWidth) * headAge);
        // Unit normal: the segment's direction turned a quarter turn to the left.
        const float nx = -dy / length;
        const float ny = dx / length;
        // A segment has one colour, taken at the mean age of its two ends.
        Color color = Color::Lerp(startColor, endColor, 0.5f * (tailAge + headAge));
        if (color.a <= 0.0f)
            continue;
        Quad quad;
        quad.p[0] =
            toScreen.Apply({tail.position.x - nx * tailHalf, tail.position.y - ny * tailHalf, 0}).xy();
        quad.p[1] =
            toScreen.Apply({tail.position.x + nx * tailHalf, tail.position.y + ny * tailHalf, 0}).xy();
        quad.p[2] =
            toScreen.Apply({head.position.x + nx * headHalf, head.position.y + ny * headHalf, 0}).xy();
        quad.p[3] =
            toScreen.Apply({head.position.x - nx * headHalf, head.position.y - ny * headHalf, 0}).xy();
        context.FillQuad(quad, color);
    }
}

} // namespace engine
