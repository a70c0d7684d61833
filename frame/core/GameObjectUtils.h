#pragma once
// Sizes of what an object draws or collides with, and a press handler added in code.

#include "engine/core/Vec2.h"

#include <functional>
#include <limits>

namespace engine {
class Button;
class GameObject;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace game {

class GameObjectUtils {
public:
    /// The answer for an object with no renderer or no collider.
    static constexpr engine::Vec2 UNKNOWN_SIZE{-std::numeric_limits<float>::infinity(),
                                               -std::numeric_limits<float>::infinity()};

    /// Width and height of the world bounds of the object's sprite renderer.
    static engine::Vec2 GetRendererSize(const engine::GameObject* gameObject);
    static engine::Vec2 GetRendererSize(const engine::SpriteRenderer* renderer);
    /// Width and height of the world bounds of the object's 2D collider.
    static engine::Vec2 GetColliderSize(const engine::GameObject* gameObject);
    /// The object's first child, or null (also for a null object).
    static engine::GameObject* FirstChild(engine::GameObject* object);
    /// The descendant at the '/'-separated path of names, or null.
    static engine::GameObject* FindChild(engine::Transform& root, const char* path);
    /// Adds a button whose pointer-down runs `call` (none: the button does nothing on a press).
    static engine::Button* AddButton(engine::GameObject& gameObject, std::function<void()> call);
};

} // namespace game
