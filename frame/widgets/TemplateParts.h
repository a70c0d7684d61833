#pragma once
// The pieces that the object templates and the scene builders put together: interface rects, images
// and texts, world sprites, the main camera and optional sub-templates. Each sets only what it names;
// callers set the rest on what it returns.

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace engine {
class Camera;
class GameObject;
class Image;
class RectTransform;
class SpriteRenderer;
class Text;
class Transform;
} // namespace engine

namespace game {

class TemplateParts {
public:
    /// A rect anchored at the centre of its parent.
    static engine::RectTransform* Centred(const char* name, engine::Transform* parent, engine::Vec2 size,
                                          engine::Vec2 position = {}, engine::Vec2 pivot = {0.5f, 0.5f});
    /// A rect stretched over its parent, inset by the offsets (negative grows it).
    static engine::RectTransform* Stretched(const char* name, engine::Transform* parent,
                                            engine::Vec2 offsetMin = {}, engine::Vec2 offsetMax = {});
    /// An image of the sprite (none for null: a plain colour) that the pointer passes through unless
    /// it is a raycast target.
    static engine::Image* AddImage(engine::RectTransform* rect, const char* sprite,
                                   engine::Color color = engine::Color::White(), bool raycastTarget = false);
    /// A centred text that the pointer passes through.
    static engine::Text* AddText(engine::RectTransform* rect, int fontSize, bool bold, engine::Color color);
    /// A world sprite on the layer (null: the default one); a size of 0 draws it at its own size.
    static engine::SpriteRenderer* AddSprite(engine::GameObject& object, const char* sprite,
                                             const char* layer, int order, engine::Vec2 size = {});
    /// "Main Camera" (tag "MainCamera") of the scene, 10 units in front of the world, orthographic.
    static engine::Camera* AddMainCamera(float orthographicSize, engine::Color background);
    /// A copy of the template under parent, or null when the game registers no such template
    /// (the caller says in the log what is then missing).
    static engine::GameObject* InstantiateIfRegistered(const char* path, engine::Transform* parent);
};

} // namespace game
