#pragma once
// What a component is told about a collision (two colliders that are not triggers). Seen from the
// receiving object: `collider` is the other object's, `otherCollider` its own. An enter carries the
// contact points of the first touch; an exit carries none.

#include "engine/physics/ContactPoint2D.h"

#include <array>

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct Collision2D {
    static constexpr int kMaxContacts = 2;

    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    /// The rigid bodies of `collider` and `otherCollider`, null without one.
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    int contactCount = 0;
    std::array<ContactPoint2D, kMaxContacts> contacts{};

    /// The other object and its transform.
    GameObject& gameObject() const;
    Transform& transform() const;
    const ContactPoint2D& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

} // namespace engine
