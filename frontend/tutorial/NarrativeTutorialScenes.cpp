/*
 * Builds the narrative tutorial scene in code. The camera, background, site, controls, intern,
 * bubble and hand are made once and collected in one parts record. Each row of the controller
 * table then gets an inactive holder object with its helper components, adds its manager there and
 * has the shared parts wired into it. The starter receives the holders by tutorial type, and
 * Register ties the whole build to the scene's name.
 */
#include "frontend/tutorial/NarrativeTutorialScenes.h"

#include "engine/assets/Templates.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "frame/core/TimeHelper.h"
#include "frame/widgets/AbstractVerticalAnimatedButton.h"
#include "frame/widgets/WidgetTemplates.h"
#include "frontend/FrontendLayout.h"
#include "frontend/tutorial/AbstractNarrativeTutorialManager.h"
#include "frontend/tutorial/EnemyLearningScenes.h"
#include "frontend/tutorial/GameplayLearningManager.h"
#include "frontend/tutorial/NarrativeTutorialControlsManager.h"
#include "frontend/tutorial/NarrativeTutorialStarter.h"
#include "level/controls/ControlsTemplates.h"
#include "level/controls/MachineInterfaceViewManager.h"
#include "level/decor/Background.h"
#include "level/manager/LevelScenes.h"
#include "level/scaffolding/ScaffoldingGaugeManager.h"
#include "level/site/SiteTemplates.h"
#include "rhythm/intern/HandAssistantManager.h"
#include "rhythm/intern/InternAssistantAnimation.h"
#include "rhythm/intern/InternTemplates.h"
#include "rhythm/judging/InGameRhythmicPerformanceTracker.h"
#include "rhythm/music/SingleSourceAudioManager.h"

namespace game {

namespace {

using L = FrontendLayout;

// Gives null when no template is registered under the path, so callers must check the result
// before using it.
engine::GameObject* InstantiateIfRegistered(const char* path, engine::Transform* parent) {
    const engine::Template* found = engine::Templates::Instance().Find(path);
    return found != nullptr ? engine::Instantiate(*found, parent) : nullptr;
}

/// The tutorial's bubble and hand are drawn over the level's interface; the fever banner and its
/// text, which pop over the site in a level, move to a canvas of their own above the bubble. Their
/// container copies the top frame's, so they stand where a level shows them.
void LiftFeverAboveTheBubble(AbstractControlsManager& controls, engine::Canvas& levelCanvas,
                             engine::Camera* camera) {
    engine::GameObject* machineObject = controls.MachineInterfaceViewGameObject.Get();
    auto* machine =
        machineObject != nullptr ? machineObject->GetComponent<MachineInterfaceViewManager>() : nullptr;
    engine::GameObject* top = machine != nullptr ? machine->TopContainerGameObject.Get() : nullptr;
    auto* topRect = top != nullptr ? top->GetComponent<engine::RectTransform>() : nullptr;
    // A missing machine, view, top container or rectangle ends the work before a canvas is made,
    // and the fever texts then stay where they were.
    if (topRect == nullptr)
        return;
    engine::Canvas* canvas =
        L::AddCanvas("FeverCanvas", camera, NarrativeTutorialScenes::FEVER_CANVAS_SORTING_ORDER);
    // Sorting orders compare only within one sorting layer, so the layer is copied too. The same
    // reference resolution and match value give both canvases the same scale, without which the
    // copied sizes below would come out different on screen.
    canvas->SetSortingLayerName(levelCanvas.sortingLayerName());
    canvas->SetReferenceResolution(levelCanvas.referenceResolution());
    canvas->SetMatchWidthOrHeight(levelCanvas.matchWidthOrHeight());
    // Under the controls' object, so that it comes and goes with them.
    canvas->transform().SetParent(&controls.transform(), false);
    engine::RectTransform* container = L::MakeStretched("TopContainer", canvas->transform());
    // Size delta and anchored position are measured from the anchors and the pivot, so all of
    // these are copied together: the same numbers under other anchors would give another
    // rectangle. The copy is made once and does not follow later changes of the top container.
    container->SetAnchors(topRect->anchorMin(), topRect->anchorMax());
    container->SetPivot(topRect->pivot());
    container->SetSizeDelta(topRect->sizeDelta());
    container->SetAnchoredPosition(topRect->anchoredPosition());
    // Passing false to SetParent keeps the local placement, which gives the same spot on screen
    // because the new container matches the old one. Either object may be absent.
    for (engine::GameObject* fever :
         {machine->FeverTextFxGameObject.Get(), machine->FeverTextGameObject.Get()})
        if (fever != nullptr)
            fever->transform().SetParent(&container->transform(), false);
}

// Returns the controls with their root object inactive. The skip button is added in a callback,
// which receives the parent transform to put it under.
NarrativeTutorialControlsManager* BuildControls(engine::Camera* camera) {
    engine::GameObject* root = engine::GameObject::Create("TutorialControls");
    auto* controls = root->AddComponent<NarrativeTutorialControlsManager>();
    engine::GameObject* canvas =
        ControlsTemplates::BuildControls(root, controls, [controls](engine::Transform& c) {
            engine::GameObject* skip = L::MakeArmButton(
                WidgetTemplates::BOTTOM_ANIMATED_BUTTON, NarrativeTutorialScenes::SKIP_BUTTON, c,
                {0.25f, 0.0f}, {0.0f, -WidgetTemplates::VERTICAL_MOUNT_MARGIN},
                NarrativeTutorialScenes::SKIP_BUTTON_LABEL,
                L::Bind(controls, &NarrativeTutorialControlsManager::OnSkipButtonClicked));
            // Without a button the handle stays empty, which the controls manager checks for on
            // start and on a tap.
            if (skip != nullptr)
                controls->SkipButton = skip->GetComponent<AbstractVerticalAnimatedButton>();
        });
    // Drawn by the level camera, under the door; switched on by the controller's start.
    for (engine::Canvas* each : canvas->GetComponentsInChildren<engine::Canvas>(true))
        each->SetWorldCamera(camera);
    if (auto* levelCanvas = canvas->GetComponent<engine::Canvas>())
        LiftFeverAboveTheBubble(*controls, *levelCanvas, camera);
    root->SetActive(false);
    return controls;
}

} // namespace

const std::vector<NarrativeTutorialScenes::ControllerEntry>& NarrativeTutorialScenes::Controllers() {
    // One row per tutorial: the gameplay tutorial and the seven enemy learning scenarios.
    static const std::vector<ControllerEntry> controllers = [] {
        // Only the gameplay row is written out here. Its function reads parts.controls directly,
        // so Build must have made the controls before it runs a row.
        std::vector<ControllerEntry> rows{
            {NarrativeTutorialData::Type::GAMEPLAY, "GameplayLearningManager",
             [](engine::GameObject& holder,
                const NarrativeTutorialSceneParts& parts) -> AbstractNarrativeTutorialManager* {
                 auto* manager = holder.AddComponent<GameplayLearningManager>();
                 manager->TimerGameObject = parts.controls->MachineTimeViewGameObject;
                 manager->ScoreGainFeedbackViewGameObject = parts.controls->ScoreGainFeedbackViewGameObject;
                 // The search includes inactive objects, so a gauge that is still hidden is found.
                 // Without a site or a gauge the handle stays empty and the manager passes over
                 // its gauge steps.
                 if (parts.site != nullptr)
                     manager->ScaffoldingGaugeManager =
                         parts.site->GetComponentInChildren<ScaffoldingGaugeManager>(true);
                 return manager;
             }},
        };
        const std::vector<ControllerEntry>& enemies = EnemyLearningScenes::Controllers();
        // The enemy rows are copied in behind the gameplay row: 1 + 7 = 8 entries, and so eight
        // holders in Build.
        rows.insert(rows.end(), enemies.begin(), enemies.end());
        return rows;
    }();
    return controllers;
}

engine::GameObject* NarrativeTutorialScenes::Build() {
    // Order matters from here on: the camera comes first because the canvases and the alarm rows
    // need it, and the parts must be filled in before the table's functions run.
    NarrativeTutorialSceneParts parts;
    parts.camera = LevelScenes::BuildCamera();
    auto* camera = parts.camera->GetComponent<engine::Camera>();

    parts.background = engine::GameObject::Create(BACKGROUND);
    parts.background->AddComponent<Background>();
    parts.site = SiteTemplates::BuildLearningConstructionSite(nullptr);
    parts.controls = BuildControls(camera);

    if (const engine::Template* intern = engine::Templates::Instance().Find(InternTemplates::INTERN)) {
        // The target height is set while the construction scope is still open; further set-up of
        // the intern belongs inside these braces too.
        engine::ConstructionScope scope;
        parts.intern = engine::Instantiate(*intern);
        if (auto* animation = parts.intern->GetComponent<InternAssistantAnimation>())
            animation->TargetViewportYPosition = INTERN_VIEWPORT_Y;
    }

    // The bubble and the hand share this canvas, and the hand is added later. Its sorting order is
    // separate from that of the fever canvas, which has to stay above it.
    engine::Canvas* canvas = L::AddCanvas("TutorialCanvas", camera, TUTORIAL_CANVAS_SORTING_ORDER);
    canvas->SetSortingLayerName("UI");
    parts.tutorialCanvas = &canvas->transform();
    parts.bubble = InstantiateIfRegistered(InternTemplates::SPEECH_BUBBLE, parts.tutorialCanvas);
    if (parts.bubble != nullptr) {
        // The bubble's template needs a RectTransform at its root, as its position is set through
        // it. The bubble then waits switched off.
        parts.bubble->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, BUBBLE_Y});
        parts.bubble->SetActive(false);
    }
    if (const engine::Template* hand = engine::Templates::Instance().Find(InternTemplates::POINTING_HAND)) {
        engine::ConstructionScope scope;
        parts.hand = engine::Instantiate(*hand, parts.tutorialCanvas);
        // The movement type is chosen inside the scope, before the hand is placed and switched
        // off.
        if (auto* manager = parts.hand->GetComponent<HandAssistantManager>())
            manager->Movement = HandAssistantManager::MovementType::SHOW;
        parts.hand->GetComponent<engine::RectTransform>()->SetAnchoredPosition({HAND_X, HAND_Y});
        parts.hand->SetActive(false);
    }

    engine::GameObject* starterObject = engine::GameObject::Create(STARTER);
    auto* starter = starterObject->AddComponent<NarrativeTutorialStarter>();
    // Every tutorial gets its holder at build time, whichever of them is played later.
    for (const ControllerEntry& entry : Controllers()) {
        engine::GameObject* holder = engine::GameObject::Create(entry.name);
        // Switched on by the starter only: its creation hooks run then, with every field below set.
        holder->SetActive(false);
        // The helper components go on before the row's function runs, so they are already on the
        // holder when the manager is added. The audio manager is given the source created on this
        // same object.
        holder->AddComponent<TimeHelper>();
        auto* player = holder->AddComponent<SingleSourceAudioManager>();
        player->AudioSource = holder->AddComponent<engine::AudioSource>();
        holder->AddComponent<InGameRhythmicPerformanceTracker>();
        AbstractNarrativeTutorialManager* manager = entry.build(*holder, parts);
        // A row that yields no manager is left out of the starter's table; its holder stays in the
        // scene, inactive.
        if (manager == nullptr)
            continue;
        // All managers receive the same objects, so two holders switched on together would both
        // drive one bubble, one hand and one site. The intern, bubble and hand may be null here
        // when their templates are not registered.
        manager->mainCameraGameObject = parts.camera;
        manager->BackgroundGameObject = parts.background;
        manager->ConstructionSiteGameObject = parts.site;
        manager->ControlsManagerGameObject = &parts.controls->gameObject();
        manager->InternAssistantGameObject = parts.intern;
        manager->InternAssistantMessageViewGameObject = parts.bubble;
        manager->HandAssistantGameObject = parts.hand;
        manager->ComboGameObject = parts.controls->MachineComboViewGameObject;
        // Keyed by type: a second row of the same type would replace the holder of the first.
        starter->TutorialControllers[entry.type] = holder;
    }
    return starterObject;
}

void NarrativeTutorialScenes::Register() {
    // Only the recipe is stored here, and the objects are made when the registry runs it. The
    // starter that Build returns is not needed by the callback and is dropped.
    engine::SceneRegistry::Instance().Register(NARRATIVE_TUTORIAL_SCENE, [](engine::Scene&) { Build(); });
}

} // namespace game
