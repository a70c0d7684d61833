#pragma once
// Builds the pieces the front-end screens are made of: the camera, a screen-space canvas on it,
// anchored rectangles, images, texts that translate themselves by their object's name, and buttons
// bound to a controller's operation. Canvas units are those of the 1080 x 1920 reference.

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"
#include "frame/widgets/MenuButton.h"

#include <functional>
#include <string>

namespace engine {
class Camera;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace game {

class LocalizedTextMesh;

class FrontendLayout {
public:
    static constexpr engine::Color SKY{0x8E / 255.0f, 0xCA / 255.0f, 0xE6 / 255.0f, 1.0f};       // #8ECAE6
    static constexpr engine::Color FRAME{0x1D / 255.0f, 0x35 / 255.0f, 0x57 / 255.0f, 1.0f};     // #1D3557
    static constexpr engine::Color TEXT{0xF1 / 255.0f, 0xFA / 255.0f, 0xEE / 255.0f, 1.0f};      // #F1FAEE
    static constexpr engine::Color HIGHLIGHT{0xFF / 255.0f, 0xB7 / 255.0f, 0x03 / 255.0f, 1.0f}; // #FFB703
    static constexpr engine::Color DARK_TEXT{0x2B / 255.0f, 0x2D / 255.0f, 0x42 / 255.0f, 1.0f}; // #2B2D42

    /// The scene's main camera (tag "MainCamera"), orthographic size 9.5, over the given colour.
    static engine::Camera* AddCamera(engine::Color background);
    /// A screen-space canvas drawn by the camera, so that a door drawn above it covers it.
    static engine::Canvas* AddCanvas(const char* name, engine::Camera* camera, int sortingOrder = 0);

    /// A rectangle centred on its anchor point (fractions of the parent), at `position` from it.
    static engine::RectTransform* MakeRect(const char* name, engine::Transform& parent, engine::Vec2 size,
                                           engine::Vec2 position = {0.0f, 0.0f},
                                           engine::Vec2 anchor = {0.5f, 0.5f});
    /// A rectangle covering its parent.
    static engine::RectTransform* MakeStretched(const char* name, engine::Transform& parent);
    static engine::Image* AddImage(engine::RectTransform& rect, const std::string& sprite);
    /// A flat coloured panel.
    static engine::Image* AddPanel(engine::RectTransform& rect, engine::Color color);
    static engine::Text* AddText(engine::RectTransform& rect, int fontSize, bool bold, engine::Color color);
    /// A rich text translated with its object's name as the key.
    static LocalizedTextMesh* AddLocalizedText(engine::RectTransform& rect, int fontSize, bool bold,
                                               engine::Color color);
    /// A button with a plate sprite and a translated label (the label's key is `labelKey`).
    static MenuButton* MakeButton(const char* name, engine::Transform& parent, engine::Vec2 size,
                                  engine::Vec2 position, const std::string& sprite, const char* labelKey,
                                  std::function<void()> onClick);

    /// An arm button (animated-button template) hidden until shown, mounted at `mount` from its
    /// anchor, its label translated by the key `labelKey`; null when the template is missing.
    static engine::GameObject* MakeArmButton(const char* templateName, const char* name,
                                             engine::Transform& parent, engine::Vec2 anchor,
                                             engine::Vec2 mount, const char* labelKey,
                                             std::function<void()> onClick);

    /// A click handler calling `operation` on `target` while it lives.
    template <class T> static std::function<void()> Bind(T* target, void (T::*operation)()) {
        engine::Handle<T> handle(target);
        return [handle, operation] {
            if (T* t = handle.Get())
                (t->*operation)();
        };
    }
};

} // namespace game
