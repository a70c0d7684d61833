/*
 * Turns presses and drags into a value between two limits and shows it through the anchors of a
 * fill and a handle. A pointer position becomes a fraction of the track, then a value in
 * SetNormalizedValue; Set clamps, stores, redraws and notifies, in that order. Drawing runs the
 * other way, from value to fraction to anchors. The offset recorded at the press applies to the
 * drags that follow it.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float& AxisOf(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float AxisOf(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
} // namespace

void Slider::SetMinValue(float value) {
    minValue_ = value;
    Set(value_, true);
    // Set returns early when the value still fits the new limits, but its fraction of the range
    // has changed, so the visuals need this refresh.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. Swapped limits work: from 10 to 0, a value of 2.5 gives
    // -7.5 / -10 = 0.75.
    if (maxValue_ == minValue_)
        return 0.0f;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) {
    float t = std::clamp(fraction, 0.0f, 1.0f);
    Set(minValue_ + (maxValue_ - minValue_) * t, true);
}

void Slider::SetFillRect(RectTransform* fill) {
    fill_ = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    handle_ = handle;
    UpdateVisuals();
}

float Slider::Clamp(float value) const {
    // std::clamp requires its low bound not to exceed the high one, and the limits may be set in
    // either order.
    float lo = std::min(minValue_, maxValue_);
    float hi = std::max(minValue_, maxValue_);
    float v = std::clamp(value, lo, hi);
    if (wholeNumbers_)
        v = std::nearbyint(v);
    return v;
}

void Slider::Set(float value, bool notify) {
    float v = Clamp(value);
    if (v == value_)
        return;
    // Stored and shown before listeners run, so one that reads the slider sees the new value.
    value_ = v;
    UpdateVisuals();
    if (notify)
        onValueChanged_.Invoke(value_);
}

int Slider::Axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

RectTransform* Slider::Track() const {
    // The handle takes precedence over the fill; its parent is the track because anchors are
    // fractions of the parent's rectangle.
    RectTransform* child = handle_.Get() != nullptr ? handle_.Get() : fill_.Get();
    if (child == nullptr || child->transform().parent() == nullptr)
        return nullptr;
    return child->transform().parent()->gameObject().GetComponent<RectTransform>();
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float n = normalizedValue();
    if (RectTransform* fill = fill_.Get()) {
        Image* image = fill->GetComponent<Image>();
        if (image != nullptr && image->type() == Image::Type::Filled) {
            image->SetFillAmount(n);
        } else {
            Vec2 lo{0.0f, 0.0f};
            Vec2 hi{1.0f, 1.0f};
            // Reversed, the fill grows from the far end: n = 0.25 spans 0.75 to 1.
            if (Reversed())
                AxisOf(lo, axis) = 1.0f - n;
            else
                AxisOf(hi, axis) = n;
            fill->SetAnchors(lo, hi);
        }
    }
    if (RectTransform* handle = handle_.Get()) {
        Vec2 lo{0.0f, 0.0f};
        Vec2 hi{1.0f, 1.0f};
        // Both anchors meet at one point along the axis, while across it they keep spanning the
        // whole track.
        AxisOf(lo, axis) = AxisOf(hi, axis) = Reversed() ? 1.0f - n : n;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::UpdateDrag(Vec2 screenPoint) {
    RectTransform* track = Track();
    if (track == nullptr)
        return;
    const int axis = Axis();
    Rect r = track->rect();
    float length = AxisOf(r.size(), axis);
    if (length <= 0.0f)
        return;
    Vec2 local = track->ScreenPointToLocalPoint(screenPoint) - grabOffset_;
    float start = axis == 0 ? r.xMin() : r.yMin();
    float t = std::clamp((AxisOf(local, axis) - start) / length, 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

void Slider::OnEnable() {
    UpdateVisuals();
}

void Slider::OnPointerDown() {
    Selectable::OnPointerDown();
    EventSystem* events = EventSystem::Instance();
    if (!IsInteractable() || events == nullptr)
        return;
    Vec2 press = events->pointerEventData().position;
    grabOffset_ = {};
    RectTransform* handle = handle_.Get();
    RectTransform* track = Track();
    // Catching the handle off-centre must not move it: with its centre at 40 and the press at 43,
    // the offset is 3, so dragging to 53 puts the centre at 50. A press elsewhere keeps a zero
    // offset and jumps to the pointer.
    if (handle != nullptr && track != nullptr && handle->ContainsScreenPoint(press)) {
        grabOffset_ = track->ScreenPointToLocalPoint(press) -
                      track->ScreenPointToLocalPoint(handle->GetScreenRect().center());
        return;
    }
    UpdateDrag(press);
}

void Slider::OnDrag() {
    EventSystem* events = EventSystem::Instance();
    if (IsInteractable() && events != nullptr)
        UpdateDrag(events->pointerEventData().position);
}

} // namespace engine
