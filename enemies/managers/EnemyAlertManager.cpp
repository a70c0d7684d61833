/*
 * Places an edge alert once and then keeps its arrow turned towards the announced enemy. Init
 * chooses sprites and position, starts the pulse and aims the arrow; OnUpdate repeats the aiming
 * as the enemy moves. The enemy is held by handle, so the arrow simply stops following when it
 * disappears. The pulse loops without end and is killed in OnDisable.
 */
#include "enemies/managers/EnemyAlertManager.h"

#include "enemies/base/AbstractEnemy.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "frame/cameras/ViewportUtils.h"
#include "frame/saves/DeviceDataManager.h"

#include <cmath>

namespace game {

namespace {
// The absolute scale keeps the width positive for a sprite mirrored by a negative x scale. A
// missing object or renderer counts as zero width.
float SpriteWidth(engine::GameObject* object) {
    if (object == nullptr)
        return 0.0f;
    auto* renderer = object->GetComponent<engine::SpriteRenderer>();
    return renderer != nullptr ? renderer->drawnSize().x * std::fabs(object->transform().localScale().x)
                               : 0.0f;
}
} // namespace

void EnemyAlertManager::Init(const EnemySpawnPointConfiguration& spawnPoint, const std::string& spritePath,
                             AbstractEnemy* announced) {
    enemy = announced;
    if (engine::GameObject* signal = SignalGameObject.Get())
        if (auto* renderer = signal->GetComponent<engine::SpriteRenderer>())
            renderer->SetSprite(std::string(SPRITES_FOLDER) + "/" + spritePath + "_body");
    if (engine::GameObject* arrow = ArrowGameObject.Get())
        if (auto* renderer = arrow->GetComponent<engine::SpriteRenderer>())
            renderer->SetSprite(std::string(SPRITES_FOLDER) + "/" + spritePath + "_arrow");

    const engine::Vec2 viewport = spawnPoint.Coordinates;
    const float w = ViewportUtils::GetScreenSizeWorldDimensions().x;
    // Half the combined width of signal and arrow, used to keep both inside the screen edge.
    const float h = 0.5f * (SpriteWidth(SignalGameObject.Get()) + SpriteWidth(ArrowGameObject.Get()));
    const float m = SIZE_MARGIN_ADDITION;
    const bool left = viewport.x < 0.0f;
    // w serves as the distance from the centre, x = 0, to a side edge. With w = 5, h = 1 and m =
    // 0.5 the alert stands at -3.5 on the left and 3.5 on the right.
    float x = left ? h - w + m : w - h - m;
    float y = ViewportUtils::GetViewportToWorldPoint(viewport).y;
    // For a spawn point above the screen, the alert moves one more margin inwards (3.5 becomes
    // 3.0) and its height is taken from just under the device's top margin, since the point's own
    // height would be out of view.
    if (viewport.y > 1.0f) {
        x += left ? m : -m;
        const engine::Vec2 screen = ViewportUtils::GetCameraScreenSize();
        const float top = screen.y - DeviceDataManager::Instance().GetInGameTopMargin();
        y = ViewportUtils::GetScreenToWorldPoint({screen.x, top, 0.0f}).y;
    }
    transform().SetPosition({x, y, 0.0f});
    InitArrowScaleChange();
    // Aims the arrow at once, so it does not show the template's angle until the next update.
    OnUpdate();
}

engine::Routine EnemyAlertManager::DestroyAlertAfterDelay(int delay) {
    co_await engine::WaitForSeconds{static_cast<float>(delay)};
    engine::Destroy(&gameObject());
}

void EnemyAlertManager::OnUpdate() {
    AbstractEnemy* announced = enemy.Get();
    engine::GameObject* arrow = ArrowGameObject.Get();
    if (announced == nullptr || arrow == nullptr)
        return;
    const engine::Vec3 from = transform().position();
    const engine::Vec3 to = announced->transform().position();
    engine::Vec3 d{to.x - from.x, to.y - from.y, to.z - from.z};
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // With the enemy exactly on the alert there is no direction and the division below would be by
    // zero; the arrow keeps its last pose.
    if (length <= 0.0f)
        return;
    d = d * (1.0f / length);
    // Zero degrees points along +x. An enemy straight above gives atan2(1, 0), so 90 degrees, with
    // the arrow 2/3 of a unit above the signal.
    arrow->transform().SetEulerAngles({0.0f, 0.0f, std::atan2(d.y, d.x) * 180.0f / 3.14159265f});
    arrow->transform().SetPosition({from.x + ARROW_DISTANCE * d.x, from.y + ARROW_DISTANCE * d.y, 0.0f});
}

void EnemyAlertManager::OnDisable() {
    if (arrowScale)
        arrowScale->Kill();
    arrowScale.reset();
}

void EnemyAlertManager::InitArrowScaleChange() {
    engine::GameObject* arrow = ArrowGameObject.Get();
    if (arrow == nullptr)
        return;
    // A previous pulse is killed first, or two endless tweens would drive the same scale.
    if (arrowScale)
        arrowScale->Kill();
    auto sequence = engine::Tweens::NewSequence();
    sequence->Append(engine::Tweens::Scale(arrow->transform(), SCALING_MAX, SCALING_DURATION)
                         ->SetEase(engine::Ease::InOutCubic));
    sequence->Append(
        engine::Tweens::Scale(arrow->transform(), 1.0f, SCALING_DURATION)->SetEase(engine::Ease::InOutCubic));
    // One loop grows to 1.2 and shrinks back to 1, 0.4 seconds in all, and repeats until killed.
    sequence->SetLoops(-1);
    sequence->SetTarget(arrow);
    arrowScale = sequence;
}

} // namespace game
