/*
 * Computes world values on demand by walking up the parent chain; nothing is cached, so a local
 * change shows at once in all descendants and each world read costs time in proportion to depth.
 * Points go through composed affine maps, while angles and scales are combined component by
 * component along the same chain. World setters convert back through the parent and store local
 * values only. The parent pointer and the parent's child list describe one link and must change
 * together.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float DEG_TO_RAD = 0.017453292519943295f;
}

Transform::Affine Transform::Affine::Then(const Affine& inner) const {
    // this ∘ inner: apply inner first, then this.
    Affine r;
    r.a = a * inner.a + c * inner.b;
    r.b = b * inner.a + d * inner.b;
    r.c = a * inner.c + c * inner.d;
    r.d = b * inner.c + d * inner.d;
    r.tx = a * inner.tx + c * inner.ty + tx;
    r.ty = b * inner.tx + d * inner.ty + ty;
    r.tz = tz + inner.tz;
    return r;
}

Transform::Affine Transform::Affine::Inverse() const {
    float det = a * d - b * c;
    Affine r;
    // A zero scale or an edge-on fold flattens the map, leaving nothing to divide by; only the
    // offset is reversed then.
    if (std::fabs(det) < 1e-12f) {
        r.tx = -tx;
        r.ty = -ty;
        r.tz = -tz;
        return r;
    }
    float inv = 1.0f / det;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // The offset has to pass through the inverted matrix as well. With a = d = 2 and tx = 6, the
    // inverse has a = 0.5 and tx = -3, so world x 10 gives 0.5 * 10 - 3 = 2, and 2 * 2 + 6 is 10
    // again.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    r.tz = -tz;
    return r;
}

Transform::Affine Transform::LocalAffine() const {
    float rz = localEuler_.z * DEG_TO_RAD;
    float cz = std::cos(rz);
    float sz = std::sin(rz);
    // Rotations about y and x fold the sprite onto the screen plane.
    float sx = localScale_.x * std::cos(localEuler_.y * DEG_TO_RAD);
    float sy = localScale_.y * std::cos(localEuler_.x * DEG_TO_RAD);
    // Scale comes first, then the turn about z: at 90 degrees with an x scale of 2, a is about 0
    // and b is 2, so the local x axis points up with length 2.
    Affine m;
    m.a = cz * sx;
    m.b = sz * sx;
    m.c = -sz * sy;
    m.d = cz * sy;
    m.tx = localPosition_.x;
    m.ty = localPosition_.y;
    m.tz = localPosition_.z;
    return m;
}

Transform::Affine Transform::LocalToWorld() const {
    Affine m = LocalAffine();
    for (const Transform* p = parent_; p != nullptr; p = p->parent_)
        m = p->LocalAffine().Then(m);
    return m;
}

Vec3 Transform::position() const {
    if (parent_ == nullptr)
        return localPosition_;
    // The local position is already in the parent's space, so this object's own rotation and scale
    // play no part.
    return parent_->LocalToWorld().Apply(localPosition_);
}

void Transform::SetPosition(Vec3 p) {
    localPosition_ = parent_ == nullptr ? p : parent_->LocalToWorld().Inverse().Apply(p);
}

Vec3 Transform::eulerAngles() const {
    Vec3 e = localEuler_;
    for (const Transform* p = parent_; p != nullptr; p = p->parent_)
        e += p->localEuler_;
    // Sums are not wrapped: 270 degrees under a parent at 180 gives 450.
    return e;
}

void Transform::SetEulerAngles(Vec3 e) {
    Vec3 parentAngles = parent_ == nullptr ? Vec3{} : parent_->eulerAngles();
    localEuler_ = e - parentAngles;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent_; p != nullptr; p = p->parent_)
        s = Vec3::Scale(s, p->localScale_);
    return s;
}

Vec3 Transform::TransformPoint(Vec3 p) const {
    return LocalToWorld().Apply(p);
}

Vec3 Transform::InverseTransformPoint(Vec3 p) const {
    return LocalToWorld().Inverse().Apply(p);
}

Vec3 Transform::TransformDirection(Vec3 d) const {
    Vec3 e = eulerAngles();
    float rz = e.z * DEG_TO_RAD;
    // The fold shortens or flips each axis before the turn about z, the same order as in
    // LocalAffine.
    float x = d.x * std::cos(e.y * DEG_TO_RAD);
    float y = d.y * std::cos(e.x * DEG_TO_RAD);
    return {x * std::cos(rz) - y * std::sin(rz), x * std::sin(rz) + y * std::cos(rz), d.z};
}

void Transform::DetachFromParent() {
    if (parent_ == nullptr)
        return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Accepting a descendant as parent would close a loop, and the walks up the chain would never
    // end.
    if (parent == parent_ || parent == this || (parent != nullptr && parent->IsChildOf(*this)))
        return;
    // These follow the old parent chain, so they must be read before the link is cut.
    Vec3 worldPos = position();
    Vec3 worldEuler = eulerAngles();
    Vec3 worldScale = lossyScale();
    DetachFromParent();
    if (parent != nullptr) {
        parent_ = parent;
        parent->children_.push_back(this);
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerAngles(worldEuler);
        Vec3 ps = parent_ == nullptr ? Vec3::one() : parent_->lossyScale();
        // A world scale of 6 under a parent scale of 3 is stored as 2. Where the parent's scale is
        // 0 no quotient exists, and the world value is stored unchanged.
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                       ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                       ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
    }
    gameObject_->OnParentChanged();
}

// An empty path returns this transform itself. Each step takes the first child with a matching
// name and does not go back to try a later one of the same name.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->gameObject().name() == part) {
                next = child;
                break;
            }
        }
        if (next == nullptr)
            return nullptr;
        current = next;
        if (slash == std::string_view::npos)
            break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr)
        return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr)
        return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The index counts the list without this transform: moving A to 1 in [A, B, C] gives [B, A,
    // C]. Negative or too large values mean last, which SetAsLastSibling relies on.
    if (index < 0 || index > static_cast<int>(s.size()))
        index = static_cast<int>(s.size());
    s.insert(s.begin() + index, this);
}

bool Transform::IsChildOf(const Transform& other) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t != nullptr; t = t->parent_)
        if (t == &other)
            return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr)
        t = t->parent_;
    return *t;
}

} // namespace engine
