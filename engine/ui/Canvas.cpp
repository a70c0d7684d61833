/*
 * Drawing and hit testing are two walks over the same tree, and both lay out each node on the way
 * down through NodeRect, so a press lands where the picture is. Draw and Raycast first place the
 * root transform, since the walks read world matrices that depend on it. activeCamera is worked
 * out anew on each call and decides between the overlay and the camera path in area, scale,
 * placement and order. Enabled canvases register in a per-engine list.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct CanvasList {
    std::vector<Canvas*> canvases;
};

CanvasList& Canvases() {
    return Engine::Current().Local<CanvasList>();
}

// The root's own rectangle is the canvas; below it each RectTransform lays out in the rectangle of
// its parent, which the walks pass down. An object without a RectTransform has no rectangle: its
// graphics show nothing and its children lay out in an empty one.
bool NodeRect(GameObject& go, const Rect& parentRect, bool isRoot, const Canvas& canvas, Rect& rect) {
    // Centred on the origin, so a 1080 x 1920 canvas gets x -540 and y -960.
    if (isRoot) {
        Vec2 s = canvas.size();
        rect = {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
        return true;
    }
    if (RectTransform* rt = go.GetComponent<RectTransform>()) {
        rect = rt->ApplyLayoutIn(parentRect);
        return true;
    }
    rect = {};
    return false;
}

// An object's own graphics come first, in component order, then its children, so whatever is drawn
// later covers them. An inactive object cuts off its whole subtree.
void DrawTree(Transform& t, const Rect& parentRect, RenderContext& context,
              const Transform::Affine& worldToScreen, const Canvas& canvas, bool isRoot) {
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy())
        return;
    Rect rect;
    if (NodeRect(go, parentRect, isRoot, canvas, rect)) {
        Transform::Affine screenFromLocal = worldToScreen.Then(t.LocalToWorld());
        for (const auto& c : go.components())
            if (auto* g = ComponentCast<Graphic>(c.get()); g != nullptr && g->isActiveAndEnabled())
                g->DrawGraphic(context, screenFromLocal, rect);
    }
    for (Transform* child : t.children())
        DrawTree(*child, rect, context, worldToScreen, canvas, false);
}

// Children before parents and later siblings before earlier ones: the reverse of drawing order.
Graphic* RaycastTree(Transform& t, const Rect& parentRect, Vec2 point, const Transform::Affine& worldToScreen,
                     const Canvas& canvas, bool isRoot) {
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy())
        return nullptr;
    Rect rect;
    // The rectangle is needed before the children are tried, as they lay out in it, though this
    // object's own graphics are tested last.
    bool hasRect = NodeRect(go, parentRect, isRoot, canvas, rect);
    const auto& children = t.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Graphic* hit = RaycastTree(**it, rect, point, worldToScreen, canvas, false))
            return hit;
    if (!hasRect)
        return nullptr;
    const auto& components = go.components();
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        auto* g = ComponentCast<Graphic>(it->get());
        if (g == nullptr || !g->isActiveAndEnabled() || !g->raycastTarget())
            continue;
        if (g->CatchesPress(point, worldToScreen.Then(t.LocalToWorld()), rect))
            return g;
    }
    return nullptr;
}

} // namespace

const std::vector<Canvas*>& Canvas::EnabledCanvases() {
    return Canvases().canvases;
}

void Canvas::OnEnable() {
    auto& list = Canvases().canvases;
    if (std::find(list.begin(), list.end(), this) == list.end())
        list.push_back(this);
    ShowDrawable();
}

void Canvas::OnDisable() {
    std::erase(Canvases().canvases, this);
    HideDrawable();
}

Camera* Canvas::activeCamera() const {
    if (renderMode_ != RenderMode::ScreenSpaceCamera)
        return nullptr;
    // The camera is looked up on every call, so losing or disabling it turns the canvas into an
    // overlay at once.
    Camera* c = worldCamera_.Get();
    return c != nullptr && c->isActiveAndEnabled() ? c : nullptr;
}

DrawSpace Canvas::drawSpace() const {
    return activeCamera() != nullptr ? DrawSpace::World : DrawSpace::Overlay;
}

int Canvas::drawLayer() const {
    return SpriteRenderer::SortingLayerIndex(sortingLayer_);
}

Rect Canvas::pixelRect() const {
    if (Camera* c = activeCamera())
        return c->pixelRect();
    return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

float Canvas::scaleFactor() const {
    Rect area = pixelRect();
    if (area.width <= 0.0f || area.height <= 0.0f || referenceResolution_.x <= 0.0f ||
        referenceResolution_.y <= 0.0f)
        return 1.0f;
    // Blending logarithms gives a weighted geometric mean of the two ratios. With a 2160 x 1920
    // area, a 1080 x 1920 reference and match 0.5 the logarithms are 1 and 0, giving 2 to the
    // power 0.5, about 1.41; match 0 gives 2 and match 1 gives 1.
    float logWidth = std::log2(area.width / referenceResolution_.x);
    float logHeight = std::log2(area.height / referenceResolution_.y);
    float m = std::clamp(match_, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * m);
}

Vec2 Canvas::size() const {
    Rect area = pixelRect();
    float s = scaleFactor();
    return {area.width / s, area.height / s};
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t != nullptr; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>() != nullptr)
            return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (const Transform* t = transform().parent(); t != nullptr; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>())
            root = c;
    return root;
}

Transform::Affine Canvas::WorldToScreenMatrix() const {
    if (Camera* c = activeCamera())
        return c->WorldToScreenMatrix();
    return {};
}

void Canvas::UpdateRootTransform() {
    if (!isRootCanvas())
        return;
    Rect area = pixelRect();
    float s = scaleFactor();
    // An overlay's world is screen pixels, so it stands in the middle of the area and one canvas
    // unit spans s world units.
    Vec3 position{area.x + area.width * 0.5f, area.y + area.height * 0.5f, 0.0f};
    float worldScale = s;
    if (Camera* c = activeCamera()) {
        Vec3 cp = c->transform().position();
        position = {cp.x, cp.y, cp.z + planeDistance_};
        // Pixels per canvas unit over pixels per world unit leaves world units per canvas unit: 2
        // over 100 is 0.02.
        worldScale = s / c->pixelsPerUnit();
    }
    Transform& t = transform();
    t.SetPosition(position);
    t.SetEulerAngles({});
    // The parent's scale multiplies the local one, so it is divided out to land on the wanted
    // world scale: worldScale 2 under a parent scaled by 4 gives 0.5. A parent scale near 0 is not
    // used as a divisor.
    Vec3 parentScale = t.parent() != nullptr ? t.parent()->lossyScale() : Vec3::one();
    auto divide = [](float v, float by) { return std::fabs(by) > 1e-12f ? v / by : v; };
    t.SetLocalScale(
        {divide(worldScale, parentScale.x), divide(worldScale, parentScale.y), divide(1.0f, parentScale.z)});
}

void Canvas::Draw(RenderContext& context, const Camera* /*camera*/) {
    if (!isRootCanvas())
        return; // a nested canvas is drawn with its root
    UpdateRootTransform();
    DrawTree(transform(), {}, context, WorldToScreenMatrix(), *this, true);
}

Graphic* Canvas::Raycast(Vec2 screenPoint) {
    if (!isRootCanvas() || !isActiveAndEnabled())
        return nullptr;
    // Points in the bars around a camera's area hit nothing, even where a graphic reaches past the
    // edge.
    if (activeCamera() != nullptr && !pixelRect().Contains(screenPoint))
        return nullptr;
    // Placed here too, so a press handled before the frame is drawn is tested against the current
    // screen and camera.
    UpdateRootTransform();
    return RaycastTree(transform(), {}, screenPoint, WorldToScreenMatrix(), *this, true);
}

bool Canvas::DrawsBelow(const Canvas& other) const {
    // Overlays are drawn after every camera; camera canvases in camera order, then by sort key.
    Camera* mine = activeCamera();
    Camera* theirs = other.activeCamera();
    // Exactly one of the two has a camera: that one is drawn first, under the overlay.
    if ((mine == nullptr) != (theirs == nullptr))
        return mine != nullptr;
    // Different cameras are ordered by depth, ties by creation order; the sort key counts only
    // when both canvases share a camera or both are overlays. Equal keys give false both ways.
    if (mine != nullptr && mine != theirs) {
        if (mine->depth() != theirs->depth())
            return mine->depth() < theirs->depth();
        return mine->creationSequence() < theirs->creationSequence();
    }
    return sortKey() < other.sortKey();
}

} // namespace engine
