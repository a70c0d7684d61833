/*
 * Supplies the table rows that tie enemy tutorial types to functions adding the matching manager
 * to a holder object. The rows hold functions only, so no manager exists until a caller runs one.
 * Two templates stand behind them: a plain one, and one that also builds an alert background under
 * the camera and gives it to the manager.
 */
#include "frontend/tutorial/EnemyLearningScenes.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/cameras/ViewportUtils.h"
#include "frontend/tutorial/DesoldererLearningManager.h"
#include "frontend/tutorial/DummyLearningManager.h"
#include "frontend/tutorial/HorlobombLearningManager.h"
#include "frontend/tutorial/SaboteurLearningManager.h"
#include "frontend/tutorial/SnifferLearningManager.h"
#include "frontend/tutorial/ThiefLearningManager.h"
#include "frontend/tutorial/ZapperLearningManager.h"
#include "level/controls/AlertBackgroundView.h"

namespace game {

namespace {

using Type = NarrativeTutorialData::Type;

/// Screen height in world units at the level camera's size, with a margin for wide windows.
constexpr float ALERT_WIDTH = 14.0f;
constexpr float ALERT_HEIGHT = 21.0f;

// The scene parts stay unnamed because this variant needs none, but the parameter must remain so
// that both templates fit the same table field.
template <class T>
AbstractNarrativeTutorialManager* Build(engine::GameObject& holder, const NarrativeTutorialSceneParts&) {
    return holder.AddComponent<T>();
}

// T needs an AlertBackgroundViewGameObject member. Each call builds a background of its own, so
// the two alarm rows do not share one.
template <class T>
AbstractNarrativeTutorialManager* BuildWithAlarm(engine::GameObject& holder,
                                                 const NarrativeTutorialSceneParts& parts) {
    T* tutorial = holder.AddComponent<T>();
    tutorial->AlertBackgroundViewGameObject = EnemyLearningScenes::BuildAlertBackground(parts.camera);
    return tutorial;
}

} // namespace

// Built on the first call and kept for the whole run, so callers may hold on to the reference.
const std::vector<NarrativeTutorialScenes::ControllerEntry>& EnemyLearningScenes::Controllers() {
    static const std::vector<NarrativeTutorialScenes::ControllerEntry> controllers{
        {Type::THIEF, "ThiefLearningManager", BuildWithAlarm<ThiefLearningManager>},
        {Type::SNIFFER, "SnifferLearningManager", Build<SnifferLearningManager>},
        {Type::SABOTEUR, "SaboteurLearningManager", BuildWithAlarm<SaboteurLearningManager>},
        {Type::DUMMY, "DummyLearningManager", Build<DummyLearningManager>},
        {Type::DESOLDERER, "DesoldererLearningManager", Build<DesoldererLearningManager>},
        {Type::HORLOBOMB, "HorlobombLearningManager", Build<HorlobombLearningManager>},
        {Type::ZAPPER, "ZapperLearningManager", Build<ZapperLearningManager>},
    };
    return controllers;
}

engine::GameObject* EnemyLearningScenes::BuildAlertBackground(engine::GameObject* camera) {
    // Without a camera the background becomes a root object and the position below counts from the
    // world's origin instead of the camera.
    engine::GameObject* alert =
        engine::GameObject::Create(ALERT_BACKGROUND, camera != nullptr ? &camera->transform() : nullptr);
    // In front of the camera's own plane, so that it draws.
    alert->transform().SetLocalPosition({0.0f, 0.0f, 10.0f});
    auto* sprite = alert->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(ALERT_BACKGROUND_SPRITE);
    sprite->SetSize({ALERT_WIDTH, ALERT_HEIGHT});
    // Starts transparent; the red is given to the view instead, so the sprite has no tint of its
    // own at first.
    sprite->SetColor(engine::Color::Clear());
    sprite->SetSortingOrder(ALERT_BACKGROUND_SORTING_ORDER);
    auto* view = alert->AddComponent<AlertBackgroundView>();
    view->AlertColor = engine::Color::FromHex("#E63946");
    alert->SetActive(false);
    return alert;
}

} // namespace game
