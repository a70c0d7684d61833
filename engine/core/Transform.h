#pragma once
// Position, rotation and scale of a game object relative to its parent, and the ordered children.
// The game is 2D: rotation about z turns the object; rotations about x and y only fold it (a half
// turn about y mirrors it horizontally), which is what an orthographic camera shows of them.

#include "engine/core/Vec3.h"

#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : gameObject_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *gameObject_; }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    /// Re-parents; with `worldPositionStays` the world position, rotation and scale are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t index) const { return children_.at(index); }
    const std::vector<Transform*>& children() const { return children_; }
    /// A child by name, or a path of names separated by '/'; null when absent.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    bool IsChildOf(const Transform& other) const;
    Transform& root();

    // Local values.
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    /// Euler angles in degrees.
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e) { localEuler_ = e; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    // World values.
    Vec3 position() const;
    void SetPosition(Vec3 p);
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 e);
    Vec3 lossyScale() const;
    void Translate(Vec3 delta) { SetPosition(position() + delta); }

    /// Local point to world.
    Vec3 TransformPoint(Vec3 p) const;
    /// World point to local.
    Vec3 InverseTransformPoint(Vec3 p) const;
    /// Local direction to world (rotation and folding only, no scale).
    Vec3 TransformDirection(Vec3 d) const;
    Vec3 right() const { return TransformDirection({1, 0, 0}); }
    Vec3 up() const { return TransformDirection({0, 1, 0}); }

    /// The 2D affine map from local to world: x' = a x + c y + tx, y' = b x + d y + ty; z adds up.
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
        Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
        Affine Then(const Affine& inner) const;
        Affine Inverse() const;
    };
    Affine LocalToWorld() const;

private:
    friend class GameObject;
    friend class Engine;
    friend class Scene;
    Affine LocalAffine() const;
    void DetachFromParent();

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_;
    Vec3 localEuler_;
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
};

} // namespace engine
