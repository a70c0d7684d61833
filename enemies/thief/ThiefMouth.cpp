#include "enemies/thief/ThiefMouth.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

#include <cmath>

namespace game {

void ThiefMouth::OnEnable() {
    RendererLifecycleHandler::OnEnable();
    if (engine::SpriteRenderer* renderer = itemRenderer())
        renderer->SetColor(renderer->color().WithAlpha(1.0f));
}

void ThiefMouth::OnUpdate() {
    // A turn per frame rather than a looping tween: the same endless rotation without a tween per life.
    engine::Vec3 euler = transform().localEulerAngles();
    euler.z =
        std::fmod(euler.z + (Reverse ? -RotationSpeed : RotationSpeed) * engine::Time::deltaTime(), 360.0f);
    transform().SetLocalEulerAngles(euler);
}

} // namespace game
