/*
 * Maps between world, screen and viewport points for an orthographic camera, and picks the main
 * camera. The conversions start from pixelRect, worked out anew from the current screen size at
 * each call, so nothing needs refreshing after a resize. Enabling a camera enters it in the
 * current render registry, and disabling or destroying it takes it out.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

namespace {
uint64_t g_nextCameraSequence = 1;
}

Camera::Camera() : sequence_(g_nextCameraSequence++) {}

// Covers a camera destroyed while still registered; after OnDisable the pointer is null and
// nothing is left to do.
Camera::~Camera() {
    if (registry_ != nullptr)
        registry_->RemoveCamera(*this);
}

Camera* Camera::main() {
    // Tags are looked up on the scene objects themselves, so a camera of a scene still being built
    // (whose OnEnable has not run yet) is found too.
    for (GameObject* go : GameObject::FindGameObjectsWithTag("MainCamera")) {
        if (!go->activeInHierarchy())
            continue;
        for (Camera* c : go->GetComponents<Camera>())
            if (c->enabled())
                return c;
    }
    // Compares sequence numbers, so the result does not depend on the registry's order; null when
    // it holds no camera.
    Camera* first = nullptr;
    for (Camera* c : RenderRegistry::Current().cameras())
        if (first == nullptr || c->sequence_ < first->sequence_)
            first = c;
    return first;
}

void Camera::OnEnable() {
    // Remembered so that removal goes to the registry that was joined, even if another is current
    // by then.
    registry_ = &RenderRegistry::Current();
    registry_->AddCamera(*this);
}

void Camera::OnDisable() {
    if (registry_ != nullptr)
        registry_->RemoveCamera(*this);
    registry_ = nullptr;
}

// A 1920 x 1080 area at 9:16 is too wide: the width becomes 607.5 and x moves in by 656.25. A 1080
// x 2400 area is too tall: the height becomes 1920 and y moves up by 240. An area or ratio that is
// not positive comes back unchanged.
Rect Camera::Letterbox(Rect area, float aspect) {
    if (area.width <= 0.0f || area.height <= 0.0f || aspect <= 0.0f)
        return area;
    if (area.width > area.height * aspect) {
        float w = area.height * aspect;
        return {area.x + (area.width - w) * 0.5f, area.y, w, area.height};
    }
    float h = area.width / aspect;
    return {area.x, area.y + (area.height - h) * 0.5f, area.width, h};
}

Rect Camera::pixelRect() const {
    float sw = static_cast<float>(Screen::width());
    float sh = static_cast<float>(Screen::height());
    Rect area{rect_.x * sw, rect_.y * sh, rect_.width * sw, rect_.height * sh};
    return Letterbox(area, REFERENCE_ASPECT);
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : REFERENCE_ASPECT;
}

float Camera::pixelsPerUnit() const {
    // The floor keeps a zero or negative size from dividing by zero or mirroring the view. With
    // size 5 and 1920 pixels of height a unit is 192 pixels.
    float size = orthographicSize_ > 1e-6f ? orthographicSize_ : 1e-6f;
    return pixelRect().height / (2.0f * size);
}

// Scales by ppu and puts the camera's position at the centre of pixelRect. On a 1080 x 1920 screen
// with size 5 and the camera at the origin, world (1, 0) lands on (732, 960).
Transform::Affine Camera::WorldToScreenMatrix() const {
    Rect r = pixelRect();
    Vec3 c = transform().position();
    float ppu = pixelsPerUnit();
    Transform::Affine m;
    m.a = ppu;
    m.d = ppu;
    m.tx = r.x + r.width * 0.5f - ppu * c.x;
    m.ty = r.y + r.height * 0.5f - ppu * c.y;
    m.tz = -c.z;
    return m;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return WorldToScreenMatrix().Apply(world);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Rect r = pixelRect();
    Vec3 c = transform().position();
    float ppu = pixelsPerUnit();
    // A camera with no screen area (zero viewport) sees only its own position.
    if (ppu <= 0.0f)
        return {c.x, c.y, c.z + screen.z};
    // The inverse of WorldToScreenMatrix; a change to one needs the same change in the other.
    return {c.x + (screen.x - (r.x + r.width * 0.5f)) / ppu, c.y + (screen.y - (r.y + r.height * 0.5f)) / ppu,
            c.z + screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    Rect r = pixelRect();
    // An axis without extent gives 0 instead of a division by zero.
    return {r.width > 0.0f ? (screen.x - r.x) / r.width : 0.0f,
            r.height > 0.0f ? (screen.y - r.y) / r.height : 0.0f, screen.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    return ScreenToViewportPoint(WorldToScreenPoint(world));
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

} // namespace engine
