#pragma once
// A value between a minimum and a maximum, set by dragging a handle along a track (the volume
// sliders of the options). A press on the handle grabs it where it was touched, so the value does
// not jump; a press elsewhere on the slider moves the handle under the pointer at once; then the
// value follows the pointer while it is held, wherever it goes, clamped to the ends.
//
// The track is the handle's parent rectangle (else the fill's parent rectangle). The fill rectangle
// spans the track from its start to the value (anchors; a Filled image on it gets the fill amount
// instead) and the handle stands at the value (its anchors). The slider's own object, or a child,
// needs a raycast-target graphic to be pressed, usually the track's image; the handle needs one of
// its own where it reaches beyond the track (at the ends), or that part takes no press.

#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiValueEvent.h"

namespace engine {

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue() const { return minValue_; }
    /// Re-clamps the value (telling the listeners when it changes).
    void SetMinValue(float value);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float value);
    /// Values are rounded to whole numbers (halves to even).
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);
    Direction direction() const { return direction_; }
    void SetDirection(Direction direction);

    float value() const { return value_; }
    /// Clamped (and rounded with whole numbers); onValueChanged runs when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    /// The value as a fraction from the minimum (0) to the maximum (1); 0 when they are equal.
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

    RectTransform* fillRect() const { return fill_.Get(); }
    void SetFillRect(RectTransform* fill);
    RectTransform* handleRect() const { return handle_.Get(); }
    void SetHandleRect(RectTransform* handle);

    UiValueEvent<float>& onValueChanged() { return onValueChanged_; }

    void OnEnable() override;
    void OnPointerDown() override;
    void OnDrag() override;

private:
    void Set(float value, bool notify);
    float Clamp(float value) const;
    void UpdateVisuals();
    void UpdateDrag(Vec2 screenPoint);
    RectTransform* Track() const;
    int Axis() const;
    bool Reversed() const;

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    float value_ = 0.0f;
    Handle<RectTransform> fill_;
    Handle<RectTransform> handle_;
    Vec2 grabOffset_; // track space: from the handle's centre to where it was grabbed
    UiValueEvent<float> onValueChanged_;
};

} // namespace engine
