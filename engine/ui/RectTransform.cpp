/*
 * Computes a rectangle from its parent's rectangle and writes the pivot's place into the object's
 * Transform. Sizes are worked out on demand by walking up the parents, while positions are stored
 * in the transform by ApplyLayoutIn. Sync runs before a write, so that a transform moved from
 * outside changes the anchored position and is not overwritten. Queries in world or screen space
 * refresh the layout from the top down first.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

RectTransform* RectTransform::CreateObject(const char* name, Transform* parent, Vec2 anchorMin,
                                           Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta,
                                           Vec2 anchoredPosition) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rect = go->AddComponent<RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(sizeDelta);
    rect->SetAnchoredPosition(anchoredPosition);
    return rect;
}

namespace {
Vec2 Scale(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

// A canvas that is not the root gives null, so its object is laid out like an ordinary rectangle.
Canvas* RootCanvasOn(const GameObject& go) {
    Canvas* c = go.GetComponent<Canvas>();
    return c != nullptr && c->isRootCanvas() ? c : nullptr;
}
} // namespace

void RectTransform::SetAnchorMin(Vec2 v) {
    Sync();
    anchorMin_ = v;
    ApplyLayout();
}

void RectTransform::SetAnchorMax(Vec2 v) {
    Sync();
    anchorMax_ = v;
    ApplyLayout();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    ApplyLayout();
}

void RectTransform::SetPivot(Vec2 v) {
    Sync();
    pivot_ = v;
    ApplyLayout();
}

Vec2 RectTransform::anchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    // Needed before the assignment: it marks an outside move as read. Otherwise the Sync inside
    // ApplyLayoutIn would find that move and replace the new value with it.
    Sync();
    anchoredPosition_ = v;
    ApplyLayout();
}

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - Scale(sizeDelta_, pivot_);
}

// Moves the lower-left corner and holds the upper-right one. With pivot 0.5 and size 100, moving
// the corner by 10 makes the size 90 and shifts the position by 5; the far edge stays at 5 + 45 =
// 50. offsetMin() has synced, so anchoredPosition_ can be read directly.
void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    SetAnchoredPosition(anchoredPosition_ + Scale(offset, Vec2{1.0f, 1.0f} - pivot_));
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + Scale(sizeDelta_, Vec2{1.0f, 1.0f} - pivot_);
}

// The mirror case: the size grows by the offset and the position moves by the pivot's share of it,
// which holds the lower-left corner.
void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 offset = v - offsetMax();
    sizeDelta_ += offset;
    SetAnchoredPosition(anchoredPosition_ + Scale(offset, pivot_));
}

// Goes on to the top of the hierarchy, so with nested canvases the outermost one wins.
Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = &transform(); t != nullptr; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>())
            found = c;
    return found;
}

// Without a parent rectangle or root canvas this is empty, and the size then comes down to
// sizeDelta.
Rect RectTransform::ParentRect() const {
    const Transform* parent = transform().parent();
    if (parent == nullptr)
        return {};
    const GameObject& p = parent->gameObject();
    if (const RectTransform* rt = p.GetComponent<RectTransform>())
        return rt->rect();
    if (Canvas* c = RootCanvasOn(p)) {
        Vec2 s = c->size();
        return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
    }
    return {};
}

Rect RectTransform::rect() const {
    if (Canvas* c = RootCanvasOn(gameObject())) {
        Vec2 s = c->size();
        return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
    }
    return RectIn(ParentRect());
}

// With a parent 1080 wide, anchors 0 and 1 and sizeDelta -40, the width is 1040; pivot 0.5 puts
// the left edge at -520.
Rect RectTransform::RectIn(const Rect& parentRect) const {
    Vec2 size = Scale(parentRect.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// For a parent from -540 to 540 with anchors 0 and 0.5, the anchor span is -540 to 0, and pivot
// 0.5 gives -270.
Vec2 RectTransform::AnchorReference(const Rect& parent) const {
    Vec2 origin{parent.x, parent.y};
    Vec2 lo = origin + Scale(parent.size(), anchorMin_);
    Vec2 hi = origin + Scale(parent.size(), anchorMax_);
    return lo + Scale(hi - lo, pivot_);
}

// Does nothing before the first write, so the transform's earlier position is ignored. An outside
// move is measured from the reference of the last write, since the parent may have been resized in
// the meantime.
void RectTransform::Sync() const {
    if (!written_)
        return;
    Vec2 local = transform().localPosition().xy();
    if (local == writtenLocal_)
        return;
    anchoredPosition_ = local - writtenReference_;
    writtenLocal_ = local;
}

void RectTransform::ApplyLayout() {
    if (RootCanvasOn(gameObject()) != nullptr)
        return; // the canvas places itself
    ApplyLayoutIn(ParentRect());
}

Rect RectTransform::ApplyLayoutIn(const Rect& parentRect) {
    Sync();
    Vec2 reference = AnchorReference(parentRect);
    // Starts from the present position so that z is kept.
    Vec3 local = transform().localPosition();
    local.x = reference.x + anchoredPosition_.x;
    local.y = reference.y + anchoredPosition_.y;
    transform().SetLocalPosition(local);
    writtenLocal_ = local.xy();
    writtenReference_ = reference;
    written_ = true;
    return RectIn(parentRect);
}

// Ancestors come first, because this rectangle's place depends on theirs. The climb stops at a
// parent that has neither a RectTransform nor a root canvas.
void RectTransform::RefreshLayout() {
    if (Canvas* own = RootCanvasOn(gameObject())) {
        own->UpdateRootTransform();
        return;
    }
    if (Transform* parent = transform().parent()) {
        GameObject& p = parent->gameObject();
        if (RectTransform* rt = p.GetComponent<RectTransform>())
            rt->RefreshLayout();
        else if (Canvas* c = RootCanvasOn(p))
            c->UpdateRootTransform();
    }
    ApplyLayout();
}

// Without a canvas, world space is taken as screen space.
Transform::Affine RectTransform::LocalToScreenMatrix() {
    RefreshLayout();
    Canvas* c = canvas();
    Transform::Affine world = transform().LocalToWorld();
    return c != nullptr ? c->WorldToScreenMatrix().Then(world) : world;
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() {
    RefreshLayout();
    Rect r = rect();
    Transform::Affine m = transform().LocalToWorld();
    return {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMin(), r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
            m.Apply({r.xMax(), r.yMin()})};
}

namespace {
// Starts from the first point, not from zero, so the origin is not drawn into the bounds.
Rect Bounds(const Vec2 (&p)[4]) {
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& v : p) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}
} // namespace

Rect RectTransform::GetWorldRect() {
    auto c = GetWorldCorners();
    Vec2 p[4] = {c[0].xy(), c[1].xy(), c[2].xy(), c[3].xy()};
    return Bounds(p);
}

Rect RectTransform::GetScreenRect() {
    Transform::Affine m = LocalToScreenMatrix();
    Rect r = rect();
    Vec2 p[4] = {m.Apply({r.xMin(), r.yMin()}).xy(), m.Apply({r.xMin(), r.yMax()}).xy(),
                 m.Apply({r.xMax(), r.yMax()}).xy(), m.Apply({r.xMax(), r.yMin()}).xy()};
    return Bounds(p);
}

// Refreshes the layout through LocalToScreenMatrix, then maps the point back.
Vec2 RectTransform::ScreenPointToLocalPoint(Vec2 screenPoint) {
    return LocalToScreenMatrix().Inverse().Apply(screenPoint).xy();
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) {
    // The determinant is the area scale of the map; near zero there is no inverse to use. Its
    // absolute value is tested, so a mirrored rectangle still counts.
    Transform::Affine m = LocalToScreenMatrix();
    // A rectangle folded flat (scale 0, a quarter turn about x or y) covers nothing.
    if (std::abs(m.a * m.d - m.b * m.c) < 1e-12f)
        return false;
    return rect().Contains(m.Inverse().Apply(screenPoint).xy());
}

} // namespace engine
