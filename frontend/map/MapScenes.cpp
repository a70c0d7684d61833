/*
 * Builds the map scene and the level description panel in code, and registers both builders for
 * later use. BuildMap works from the back forward: camera and touch detectors, map picture, level
 * buttons with their labels, then the heads-up display and popups. Parts come before the
 * components that point at them, so MapInterfaceViewManager and finally MapLevelSelector are added
 * once their references exist. Positions come from a few pure functions that the level buttons,
 * the replay buttons and the robot's stops share, so a change to the road moves them together. The
 * panel is a separate template that BuildMap itself does not create.
 */
#include "frontend/map/MapScenes.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "frame/scenes/SceneLoader.h"
#include "frame/text/LocalizedTextMesh.h"
#include "frame/touch/DragDetector.h"
#include "frame/touch/SwipeDetector.h"
#include "frame/widgets/FastMenuButton.h"
#include "frame/widgets/OverlayManager.h"
#include "frontend/FrontendLayout.h"
#include "frontend/map/HardModeLevelDescriptionPanelFx.h"
#include "frontend/map/HardModeMapBottomFx.h"
#include "frontend/map/HardModeMapSmokeFx.h"
#include "frontend/map/HardModeMapTopFx.h"
#include "frontend/map/LevelButton.h"
#include "frontend/map/LevelDescriptionPanel.h"
#include "frontend/map/MapCamera.h"
#include "frontend/map/MapFxAnimations.h"
#include "frontend/map/MapInterfaceViewManager.h"
#include "frontend/map/MapLevelSelector.h"
#include "frontend/map/MapSynchronizerAnimation.h"
#include "frontend/map/TutorialButton.h"
#include "frontend/rating/RateUsTemplates.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace game {

namespace {

using L = FrontendLayout;

/// Sorting orders: the map at -100, the halo, the buttons (20 to 22), their labels, the robot, the display.
constexpr int LABELS_ORDER = 30;
// Leaves room under the display for the labels at 30 and the robot at 35, which therefore pass
// beneath its bar and popups.
constexpr int DISPLAY_ORDER = 100;
constexpr engine::Color DIM{0x1D / 255.0f, 0x35 / 255.0f, 0x57 / 255.0f, 0.6f};
constexpr engine::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color HARD_TINT{0xE6 / 255.0f, 0x39 / 255.0f, 0x46 / 255.0f, 0.14f};
// The tint's red at zero alpha: a border starts fully transparent, and its lightning animation
// raises it to the peak below and brings it into view.
constexpr engine::Color HARD_BORDER{0xE6 / 255.0f, 0x39 / 255.0f, 0x46 / 255.0f, 0.0f};
/// Alpha of a border at the height of its lightning.
constexpr float HARD_BORDER_PEAK = 0.6f;

// Returns the text so that a caller can adjust what is set here, as the medal counters do with
// their alignment and the panel's texts with wrapping.
engine::RichText* AddRichText(engine::RectTransform& rect, int size, bool bold, engine::Color color) {
    auto* text = rect.gameObject().AddComponent<engine::RichText>();
    text->SetFontSize(size);
    text->SetBold(bold);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetColor(color);
    // Many of these texts lie over a button, such as the best score over its plate. As raycast
    // targets they would take the tap meant for the button beneath.
    text->SetRaycastTarget(false);
    return text;
}

/// An effect on an interface image, hidden until shown: the image, then its animator, then the effect,
/// which takes both when it is created.
template <class Fx>
Fx* AddFx(engine::RectTransform& rect, engine::Image* image,
          std::shared_ptr<const engine::AnimatorDefinition> states) {
    // Only the image is disabled, not its object, so the animator and the effect are still added
    // to an active object.
    image->SetEnabled(false);
    rect.gameObject().AddComponent<engine::Animator>()->Setup(std::move(states));
    return rect.gameObject().AddComponent<Fx>();
}

/// A lightning flash over the rectangle: a plain colour, or a sprite when one is given.
template <class Fx>
Fx* AddLightning(engine::RectTransform& rect, const char* sprite, engine::Color color, float peak) {
    // The colour counts only without a sprite: the panel's glow passes WHITE along with its
    // sprite, and that white is never read. The peak applies in both cases.
    engine::Image* image = sprite != nullptr ? L::AddImage(rect, sprite) : L::AddPanel(rect, color);
    // A sprite has to fill the whole rectangle even when its proportions differ, as a plain colour
    // does by itself.
    if (sprite != nullptr)
        image->SetPreserveAspect(false);
    return AddFx<Fx>(rect, image, MapFxAnimations::Lightning(Fx::FX, peak));
}

/// Smokes at the positions, under `parent` and anchored at `anchor`.
std::vector<engine::Handle<HardModeMapSmokeFx>> AddSmokes(const char* name, engine::Transform& parent,
                                                          engine::Vec2 anchor, engine::Vec2 size,
                                                          std::initializer_list<engine::Vec2> positions) {
    // The handles keep the order of the positions, and the caller gives them to the component that
    // will run the smokes.
    std::vector<engine::Handle<HardModeMapSmokeFx>> smokes;
    int i = 0;
    for (engine::Vec2 position : positions) {
        // The counter goes up before it is used, so names start at 1: three positions give Fx1,
        // Fx2 and Fx3, and the second is the mirrored one.
        engine::RectTransform* rect =
            L::MakeRect((std::string(name) + std::to_string(++i)).c_str(), parent, size, position, anchor);
        smokes.emplace_back(AddFx<HardModeMapSmokeFx>(*rect, L::AddImage(*rect, MapScenes::HARD_SMOKE),
                                                      MapFxAnimations::Smoke()));
        // Every other one faces the other way, so the puffs do not repeat.
        if (i % 2 == 0)
            rect->transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    }
    return smokes;
}

// The position is relative to the parent; with a null parent, as for the map and the halo, it is a
// world position. The size is in world units, and a higher order draws in front.
engine::SpriteRenderer* AddSprite(const std::string& name, engine::Transform* parent, const char* sprite,
                                  engine::Vec2 size, engine::Vec3 position, int order) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform().SetLocalPosition(position);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetSize(size);
    renderer->SetSortingOrder(order);
    return renderer;
}

// Builds one level's button with its three state pictures, medals, robot stop and trail, and puts
// its two labels on the separate label canvas. The button's position and both stops are world
// positions. previousStop is read from level 2 on, so level 1 may be given any value.
LevelButton* BuildLevelButton(int number, engine::Vec3 position, engine::Vec3 stopWorld,
                              engine::Vec3 previousStop, engine::Transform& labels) {
    const std::string name = MapScenes::LEVEL_BUTTON_PREFIX + LevelButton::FormatLevelNumber(number);
    engine::GameObject* root = engine::GameObject::Create(name);
    root->transform().SetPosition(position);
    root->SetLayer(engine::LayerMask::NameToLayer(MapLevelSelector::LAYER_LEVEL_BUTTON));
    // Two neighbouring buttons are at least 1.45 apart in height, more than two radii (1.2), so a
    // tap near one never falls within its neighbour's circle as well.
    root->AddComponent<engine::CircleCollider2D>()->SetRadius(0.6f);
    auto* button = root->AddComponent<LevelButton>();
    engine::Transform* t = &root->transform();
    // The three state pictures lie on the same spot with the same order and are stored as objects,
    // so a state is shown by activating one and deactivating the others.
    button->UnlockedGameObject =
        &AddSprite("Unlocked", t, MapScenes::BUTTON_UNLOCKED,
                   {MapScenes::LEVEL_BUTTON_SIZE, MapScenes::LEVEL_BUTTON_SIZE}, {}, 20)
             ->gameObject();
    button->LockedByMedalsGameObject =
        &AddSprite("LockedByMedals", t, MapScenes::BUTTON_LOCKED_MEDALS,
                   {MapScenes::LEVEL_BUTTON_SIZE, MapScenes::LEVEL_BUTTON_SIZE}, {}, 20)
             ->gameObject();
    button->LockedByTutorialGameObject =
        &AddSprite("LockedByTutorial", t, MapScenes::BUTTON_LOCKED_TUTORIAL,
                   {MapScenes::LEVEL_BUTTON_SIZE, MapScenes::LEVEL_BUTTON_SIZE}, {}, 20)
             ->gameObject();
    button->HighestMedalMediumGameObject = AddSprite("HighestMedalMedium", t, LevelButton::MEDAL_BRONZE,
                                                     {0.5f, 0.5f}, {-0.42f, -0.62f, 0.0f}, 22);
    // The glow shares the hard medal's centre but sits one order lower and is 0.75 wide against
    // 0.5, so it shows as a rim 0.125 wide around the medal.
    button->HighestMedalHardFeverGameObject = AddSprite(
        "HighestMedalHardFever", t, MapScenes::MEDAL_FEVER_GLOW, {0.75f, 0.75f}, {0.42f, -0.62f, 0.0f}, 21);
    button->HighestMedalHardGameObject =
        AddSprite("HighestMedalHard", t, LevelButton::MEDAL_BRONZE, {0.5f, 0.5f}, {0.42f, -0.62f, 0.0f}, 22);
    // The medals are switched through their renderers, not their objects. They start hidden, and
    // the bronze sprite given above is just a starting picture.
    for (engine::SpriteRenderer* medal :
         {button->HighestMedalMediumGameObject.Get(), button->HighestMedalHardGameObject.Get(),
          button->HighestMedalHardFeverGameObject.Get()})
        medal->SetEnabled(false);
    engine::GameObject* stop = engine::GameObject::Create("SynchronizerStop", t);
    // The subtraction turns the world stop into one local to the button. It holds because the root
    // has no parent and is neither scaled nor rotated here.
    stop->transform().SetLocalPosition(stopWorld - position);
    button->SynchronizerStopGameObject = stop;
    // Level 1 has no road leading to it, so its trail stays empty.
    if (number > 1) {
        // The road bends half a unit off the straight line, as the picture's streets do.
        const engine::Vec3 middle = (previousStop + stopWorld) * 0.5f + engine::Vec3{0.5f, 0.0f, 0.0f};
        // Three world points from the previous stop to this one. Stops at (0, 0) and (2, 2) give a
        // middle of (1.5, 1): the midpoint (1, 1) moved half a unit to the right.
        button->TrailPoints = {previousStop, middle, stopWorld};
    }
    // The labels are children of the label canvas, not of the button, so moving or hiding the
    // button object does not carry them along. The button's name in theirs keeps them distinct per
    // level.
    engine::RectTransform* numberRect = L::MakeRect(("Number" + name).c_str(), labels, {140, 80});
    button->levelNumberText = AddRichText(*numberRect, 44, true, L::TEXT);
    engine::RectTransform* neededRect = L::MakeRect(("Needed" + name).c_str(), labels, {140, 80});
    button->neededMedalsText = AddRichText(*neededRect, 40, true, L::HIGHLIGHT);
    // The number and the needed medals begin with the number active and the other inactive.
    neededRect->gameObject().SetActive(false);
    return button;
}

/// A replay button beside its level's button, on the side away from the road's bend.
engine::GameObject* BuildTutorialButton(const char* name, const char* badge, int levelNumber) {
    // Must stay the same test as in TutorialButtonPosition, which moves the button left when the
    // level lies right of the centre. If the two differ, the lock sprite is flipped on the wrong
    // side.
    const bool onLeft = MapScenes::ButtonPosition(levelNumber).x > 0.0f;
    engine::GameObject* root = engine::GameObject::Create(name);
    root->transform().SetPosition(MapScenes::TutorialButtonPosition(levelNumber));
    root->SetLayer(engine::LayerMask::NameToLayer(MapLevelSelector::LAYER_TUTORIAL_BUTTON));
    // Half the badge's size, so the touch circle reaches exactly to the middle of each edge of the
    // badge and leaves out its corners.
    root->AddComponent<engine::CircleCollider2D>()->SetRadius(MapScenes::TUTORIAL_BUTTON_SIZE * 0.5f);
    auto* renderer = root->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(badge);
    renderer->SetSize({MapScenes::TUTORIAL_BUTTON_SIZE, MapScenes::TUTORIAL_BUTTON_SIZE});
    renderer->SetSortingOrder(20);
    root->AddComponent<TutorialButton>()->FlipLockSprite = onLeft;
    return root;
}

// Makes a full-size sheet that can be tapped, used both for the dimming behind popups and for the
// white flash. Its place among its siblings decides what it covers, so the order of the calls in
// BuildMap matters.
engine::GameObject* BuildOverlay(const char* name, engine::Transform& canvas, engine::Color color) {
    engine::RectTransform* rect = L::MakeStretched(name, canvas);
    auto* image = L::AddPanel(*rect, color);
    image->SetRaycastTarget(true);
    rect->gameObject().AddComponent<FastMenuButton>();
    auto* overlay = rect->gameObject().AddComponent<OverlayManager>();
    // The manager and the image start disabled while the object stays active. Without this the
    // sheet would cover the map from the scene's first frame.
    overlay->SetEnabled(false);
    image->SetEnabled(false);
    return &rect->gameObject();
}

// Template builder for the level description panel. It creates the layout and stores each part in
// the panel's fields, leaving texts such as the level's name and duration empty.
engine::GameObject* BuildPanel(engine::Transform* parent) {
    engine::RectTransform* root =
        L::MakeRect(LevelDescriptionPanel::TEMPLATE, *parent, {980, 1300}, {0, -40});
    auto* panel = root->gameObject().AddComponent<LevelDescriptionPanel>();
    engine::Transform& p = root->transform();
    // The hard campaign's smokes peek out from behind the panel.
    panel->HardModeMapSmokeBigFx = AddSmokes("HardModeMapSmokeBigFx", p, {0.5f, 0.5f}, {380, 250},
                                             {{-430, -600}, {430, -610}, {-440, 560}});
    panel->HardModeMapSmokeSmallFx =
        AddSmokes("HardModeMapSmokeSmallFx", p, {0.5f, 0.5f}, {220, 150},
                  {{-500, 250}, {500, 330}, {-505, -250}, {500, -330}, {430, 640}});
    // The two halves meet without a gap: the top is 620 high around 330 and spans 20 to 640, the
    // bottom is 680 high around -320 and spans -660 to 20. Change one height or centre and the
    // other has to follow.
    engine::RectTransform* top = L::MakeRect("BackgroundTop", p, {980, 620}, {0, 330});
    L::AddImage(*top, MapScenes::PANEL_TOP)->SetPreserveAspect(false);
    // The backgrounds take touches, so a tap on the panel between its buttons does not reach the
    // overlay behind it.
    top->gameObject().GetComponent<engine::Image>()->SetRaycastTarget(true);
    engine::RectTransform* bottom = L::MakeRect("BackgroundBottom", p, {980, 680}, {0, -320});
    L::AddImage(*bottom, MapScenes::PANEL_BOTTOM)->SetPreserveAspect(false);
    bottom->gameObject().GetComponent<engine::Image>()->SetRaycastTarget(true);
    panel->BackgroundTopGameObject = &top->gameObject();
    panel->BackgroundBottomGameObject = &bottom->gameObject();
    // Created after both backgrounds so that it flashes over them, and 40 larger than the panel
    // each way, which lets the glow stand out by 20 on each side.
    engine::RectTransform* glow = L::MakeRect("HardModeLevelDescriptionPanelFx", p, {1020, 1340});
    panel->HardModeLevelDescriptionPanelFx =
        AddLightning<HardModeLevelDescriptionPanelFx>(*glow, MapScenes::PANEL_HARD_GLOW, WHITE, 1.0f);

    // Adds a wrapping text under a parent and returns its object, the form in which the panel's
    // fields take it. Positions are relative to that parent, so the same numbers mean different
    // places in the top and bottom halves.
    auto text = [&](const char* name, engine::Transform& parent, engine::Vec2 size, engine::Vec2 position,
                    int fontSize, bool bold, engine::Color color) {
        engine::RectTransform* rect = L::MakeRect(name, parent, size, position);
        AddRichText(*rect, fontSize, bold, color)->SetWrap(true);
        return &rect->gameObject();
    };
    engine::Transform& t = top->transform();
    engine::RectTransform* eyes = L::MakeRect("Eyes", t, {220, 90}, {0, 240});
    L::AddImage(*eyes, MapScenes::PANEL_EYES);
    panel->EyesGameObject = &eyes->gameObject();
    panel->CityNumberGameObject = text("CityNumber", t, {600, 60}, {0, 160}, 40, true, L::HIGHLIGHT);
    panel->LevelNameGameObject = text("LevelName", t, {860, 90}, {0, 90}, 64, true, L::TEXT);
    panel->LevelNumberGameObject = text("LevelNumber", t, {600, 60}, {0, 20}, 44, false, L::TEXT);
    panel->BuildingNameGameObject = text("BuildingName", t, {860, 70}, {0, -50}, 48, true, L::HIGHLIGHT);
    // The three rows share one place, and the order of the list carries the meaning: index 0 is
    // one star, index 2 is three.
    for (int stars = 1; stars <= 3; ++stars) {
        engine::RectTransform* row =
            L::MakeRect(("Stars" + std::to_string(stars)).c_str(), t, {360, 90}, {0, -140});
        L::AddImage(*row, (std::string(MapScenes::PANEL_STARS) + std::to_string(stars)).c_str());
        panel->DifficultySpritesGameObjects.emplace_back(&row->gameObject());
    }

    engine::Transform& b = bottom->transform();
    panel->DurationGameObject = text("Duration", b, {420, 60}, {-220, 250}, 40, false, L::TEXT);
    panel->BpmGameObject = text("Bpm", b, {420, 60}, {220, 250}, 40, false, L::TEXT);
    engine::RectTransform* track = L::MakeRect("TrackName", b, {860, 70}, {0, 180});
    panel->TrackNameGameObject = &track->gameObject();
    // The text is a child of the track's rectangle, and the panel's field holds the rectangle,
    // unlike the other fields here that hold the text object itself.
    text("TrackText", track->transform(), {860, 70}, {0, 0}, 38, false, L::TEXT);
    for (int m = 0; m < 3; ++m) {
        static const char* const medals[] = {LevelButton::MEDAL_BRONZE, LevelButton::MEDAL_SILVER,
                                             LevelButton::MEDAL_GOLD};
        // The centres fall at -150, 0 and 150, which leaves 30 between medals 120 wide. The list
        // runs bronze, silver, gold, and each medal starts hidden.
        engine::RectTransform* medal =
            L::MakeRect(("Medal" + std::to_string(m)).c_str(), b, {120, 120}, {-150.0f + 150.0f * m, 80});
        L::AddImage(*medal, medals[m]);
        medal->gameObject().SetActive(false);
        panel->MedalsGameObjects.emplace_back(&medal->gameObject());
    }
    // The whole score plate is a button; its text is a separate child that lets touches through to
    // it.
    MenuButton* best = L::MakeButton("Player", b, {700, 80}, {0, -20}, MapScenes::PANEL_SCORE_PLATE, nullptr,
                                     L::Bind(panel, &LevelDescriptionPanel::OnBestScoreClicked));
    text("BestScore", best->transform(), {700, 80}, {0, 0}, 40, true, L::TEXT);
    panel->PlayerGameObject = &best->gameObject();
    MenuButton* play = L::MakeButton("PlayButton", b, {420, 150}, {0, -170}, MapScenes::PLAY_BUTTON,
                                     "MapPlayButton", L::Bind(panel, &LevelDescriptionPanel::OnPlayClicked));
    panel->PlayButtonGameObject = &play->gameObject();
    // The research edition's pair, each a little wider than the single play button, so that "play
    // after the training" holds on two lines in either language, clear of the button's rim in the
    // smallest window too.
    constexpr engine::Vec2 PAIR_BUTTON{440, 150};
    // At 440 wide and centred on -235 and 235, the pair spans -455 to -15 and 15 to 455: a gap of
    // 30 between them, and 35 to spare on either side of the 980 wide panel.
    MenuButton* training =
        L::MakeButton("PlayTrainingButton", b, PAIR_BUTTON, {-235, -170}, MapScenes::PLAY_BUTTON,
                      "MapPlayTrainingButton", L::Bind(panel, &LevelDescriptionPanel::OnPlayTrainingClicked));
    // Both buttons of the pair start inactive because they stand at the same height as the single
    // play button and would overlap it. The panel holds all three and can swap them.
    training->gameObject().SetActive(false);
    panel->PlayTrainingButtonGameObject = &training->gameObject();
    // Its wording is made of the labels added below, since it needs either two lines of different
    // sizes or a single one.
    MenuButton* normal =
        L::MakeButton("PlayNormalButton", b, PAIR_BUTTON, {235, -170}, MapScenes::PLAY_BUTTON, nullptr,
                      L::Bind(panel, &LevelDescriptionPanel::OnPlayRegularClicked));
    normal->gameObject().SetActive(false);
    panel->PlayNormalButtonGameObject = &normal->gameObject();
    // The width inside the button's rim, clear of its rounded corners.
    auto label = [&](const char* key, engine::Vec2 position, int size, bool bold) {
        // The key serves as the object's name. The width of 384 leaves 28 free on each side of the
        // 440 wide button.
        engine::RectTransform* rect = L::MakeRect(key, normal->transform(), {384, 60}, position);
        LocalizedTextMesh* mesh = L::AddLocalizedText(*rect, size, bold, L::DARK_TEXT);
        return mesh->gameObject().GetComponent<engine::RichText>();
    };
    panel->PlayNormalButtonMainText = label("MapPlayNormalMain", {0, 24}, 44, true);
    // In regular weight: "après l'entraînement" keeps to one line at the smallest size the art allows.
    panel->PlayNormalButtonSubText = label("MapPlayNormalSub", {0, -27}, 36, false);
    // Centred on the button, it lies across the two lines above, so it is an alternative to them
    // and not a third line.
    panel->PlayNormalButtonNoTrainingText = label("MapPlayNormalNoTraining", {0, 0}, 44, true);
    root->gameObject().SetLayer(engine::LayerMask::NameToLayer(MapLevelSelector::LAYER_PANEL));
    return &root->gameObject();
}

// Scene builder, run when the map scene is created. The order of the steps matters in two ways: a
// component needs the parts it is bound to, and among interface siblings a later one is drawn over
// an earlier one.
void BuildMap(engine::Scene&) {
    engine::Camera* camera = L::AddCamera(L::SKY);
    // One swipe detector and one drag detector serve both the map camera and the level selector,
    // which are handed the same two objects.
    engine::GameObject* swipes = engine::GameObject::Create("SwipeDetector");
    swipes->AddComponent<SwipeDetector>();
    engine::GameObject* drags = engine::GameObject::Create("DragDetector");
    drags->AddComponent<DragDetector>();

    // Half the height less 9.5 puts the lower edge of the centred picture at y = -9.5 whatever its
    // height, 2.5 below the first level's button at -7.
    engine::SpriteRenderer* map =
        AddSprite("Map", nullptr, MapScenes::MAP_PICTURE, {MapScenes::MAP_WIDTH, MapScenes::MAP_HEIGHT},
                  {0.0f, MapScenes::MAP_HEIGHT / 2.0f - 9.5f, 0.0f}, -100);
    // The hard campaign's look, switched on by the level selector; the camera takes it when created.
    auto* look = camera->gameObject().AddComponent<engine::PostProcessLayer>();
    look->SetSettings(MapScenes::HardModeLook());
    look->SetEnabled(false);
    auto* mapCamera = camera->gameObject().AddComponent<MapCamera>();
    mapCamera->MapGameObject = &map->gameObject();
    mapCamera->SwipeDetectorGameObject = swipes;
    mapCamera->DragDetectorGameObject = drags;

    // Level labels under the display, above the map.
    engine::Canvas* labelCanvas = L::AddCanvas("LabelCanvas", camera, LABELS_ORDER);
    // Building the labels on their own canvas is what lets the robot pass between them and the
    // display.
    engine::RectTransform* labels = L::MakeStretched("Labels", labelCanvas->transform());
    engine::Canvas* canvas = L::AddCanvas("Canvas", camera, DISPLAY_ORDER);
    engine::Transform& c = canvas->transform();

    // This object carries the robot from the start and receives the level selector at the very
    // end, so the selector shares its object with the robot's animation.
    engine::GameObject* controller = engine::GameObject::Create(MapScenes::CONTROLLER);
    // Over the buttons and their labels, under the display.
    controller->AddComponent<MapSynchronizerAnimation>()->SortingOrder = LABELS_ORDER + 5;
    // The replay buttons, beside the levels that introduce their tutorials.
    const struct {
        // A pointer to a member, so that one loop at the end can fill a different field of the
        // selector for each row. A new replay button needs its field and a row here; its place and
        // its effect on the robot's stops follow from the level.
        engine::Handle<engine::GameObject> MapLevelSelector::*field;
        const char* name;
        const char* badge;
        int level;
    } replays[] = {
        {&MapLevelSelector::GameplayTutorialGameObject, "GameplayTutorialButton",
         MapScenes::TUTORIAL_GAMEPLAY, 1},
        {&MapLevelSelector::ThiefGameObject, "ThiefTutorialButton", "GP_EnemyAlert/GP_Thief_alert_body", 2},
        {&MapLevelSelector::SnifferGameObject, "SnifferTutorialButton", "GP_EnemyAlert/GP_Sniffer_alert_body",
         3},
        {&MapLevelSelector::SaboteurTutorialGameObject, "SaboteurTutorialButton",
         MapScenes::TUTORIAL_SABOTEUR, 5},
        {&MapLevelSelector::DummyGameObject, "DummyTutorialButton", "GP_EnemyAlert/GP_Dummy_alert_body", 6},
        {&MapLevelSelector::DesoldererGameObject, "DesoldererTutorialButton",
         "GP_EnemyAlert/GP_Desolderer_alert_body", 9},
        {&MapLevelSelector::HorlobombGameObject, "HorlobombTutorialButton",
         "GP_EnemyAlert/GP_Horlobomb_alert_body", 14},
        {&MapLevelSelector::ZapperGameObject, "ZapperTutorialButton", "GP_EnemyAlert/GP_Zapper_alert_body",
         20},
    };
    // Gathered before the level buttons are built, because RobotStop has to know where the replay
    // buttons will stand although they are created last.
    std::vector<int> tutorialLevels;
    for (const auto& replay : replays)
        tutorialLevels.push_back(replay.level);
    std::vector<engine::Handle<LevelButton>> buttons;
    // Carries each level's stop over to the next, so that a trail begins exactly where the one
    // before it ended.
    engine::Vec3 previousStop{};
    for (int n = 1; n <= MapScenes::LEVEL_BUTTONS; ++n) {
        const engine::Vec3 stop = MapScenes::RobotStop(n, tutorialLevels);
        // Appended in level order from 1, which keeps the rule that index i holds level i + 1.
        buttons.emplace_back(
            BuildLevelButton(n, MapScenes::ButtonPosition(n), stop, previousStop, labels->transform()));
        previousStop = stop;
    }
    // Order 10 places the halo over the map at -100 and behind the button pictures at 20. It
    // starts at the origin, on no particular level.
    engine::SpriteRenderer* halo = AddSprite("LevelHalo", nullptr, MapScenes::HALO, {2.0f, 2.0f}, {}, 10);

    // The heads-up display: medals, the campaign switch, the back button and the hard dressing.
    engine::RectTransform* display = L::MakeStretched("MapInterface", c);
    engine::Transform& d = display->transform();
    // Created first in the display so that the tint lies beneath the bar, the borders and the
    // popups. The object is inactive, while the image on it is what the display's manager
    // receives.
    engine::RectTransform* hardOverlay = L::MakeStretched("HardModeOverlay", d);
    engine::Image* hardTint = L::AddPanel(*hardOverlay, HARD_TINT);
    hardOverlay->gameObject().SetActive(false);
    // Offsets count from the anchor, here the middle of the top edge, so a negative y goes down
    // into the screen. The two bottom groups hang on their corners with mirrored x values.
    std::vector<engine::Handle<HardModeMapSmokeFx>> topSmokes =
        AddSmokes("HardModeMapTopSmokeFx", d, {0.5f, 1.0f}, {340, 220},
                  {{-400, -70}, {-130, -40}, {140, -60}, {410, -45}});
    std::vector<engine::Handle<HardModeMapSmokeFx>> bottomLeftSmokes = AddSmokes(
        "HardModeMapBottomLeftSmokeFx", d, {0.0f, 0.0f}, {380, 250}, {{110, 60}, {320, 20}, {40, 250}});
    std::vector<engine::Handle<HardModeMapSmokeFx>> bottomRightSmokes = AddSmokes(
        "HardModeMapBottomRightSmokeFx", d, {1.0f, 0.0f}, {380, 250}, {{-110, 60}, {-320, 20}, {-40, 250}});
    // The centre lies 60 below the top edge and the height is 120, so the strip starts exactly at
    // that edge. The bottom border mirrors it.
    engine::RectTransform* topBorder =
        L::MakeRect("HardModeMapTopFx", d, {1080, 120}, {0, -60}, {0.5f, 1.0f});
    auto* topLightning = AddLightning<HardModeMapTopFx>(*topBorder, nullptr, HARD_BORDER, HARD_BORDER_PEAK);
    engine::RectTransform* bottomBorder =
        L::MakeRect("HardModeMapBottomFx", d, {1080, 120}, {0, 60}, {0.5f, 0.0f});
    auto* bottomLightning =
        AddLightning<HardModeMapBottomFx>(*bottomBorder, nullptr, HARD_BORDER, HARD_BORDER_PEAK);
    engine::RectTransform* bar = L::MakeRect("TopBar", d, {1040, 170}, {0, -110}, {0.5f, 1.0f});
    L::AddImage(*bar, MapScenes::HUD_BAR)->SetPreserveAspect(false);
    engine::RectTransform* medal = L::MakeRect("MedalIcon", bar->transform(), {90, 90}, {-440, 0});
    L::AddImage(*medal, LevelButton::MEDAL_GOLD);
    // The won count stands right against the slash, the total left against it.
    engine::RectTransform* won = L::MakeRect("WonMedalsCount", bar->transform(), {140, 80}, {-305, 0});
    AddRichText(*won, 56, true, L::HIGHLIGHT)->SetAlignment(engine::TextAnchor::MiddleRight);
    // The 40 wide slash fills the gap exactly: the won count ends at -235, the slash spans -235 to
    // -195, and the total starts at -195. Widening one of them means moving the others.
    engine::RectTransform* slash = L::MakeRect("MedalsSlash", bar->transform(), {40, 80}, {-215, 0});
    AddRichText(*slash, 56, true, L::TEXT)->SetText("/");
    engine::RectTransform* total = L::MakeRect("TotalMedalsCount", bar->transform(), {140, 80}, {-125, 0});
    AddRichText(*total, 56, true, L::TEXT)->SetAlignment(engine::TextAnchor::MiddleLeft);
    // One line between the counter and the switch, "Campagne difficile" included.
    engine::RectTransform* mode = L::MakeRect("ModeDetails", bar->transform(), {400, 60}, {140, -30});
    LocalizedTextMesh* modeText = L::AddLocalizedText(*mode, 36, true, L::TEXT);
    modeText->textKey = MapInterfaceViewManager::KEY_REGULAR;
    // Created without a listener because the manager that handles it does not exist yet; the click
    // is connected further down.
    MenuButton* back =
        L::MakeButton("BackButton", d, {150, 150}, {110, 110}, MapScenes::BACK_BUTTON, nullptr, {});
    back->gameObject().GetComponent<engine::RectTransform>()->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});

    // Popups: the dimming overlay under the panel, the hard-mode message, and the white flash.
    engine::GameObject* overlay = BuildOverlay("OverlayCanvas", d, DIM);
    engine::RectTransform* message = L::MakeRect("HardModeUnlocked", d, {900, 520});
    L::AddImage(*message, MapScenes::PANEL_PLAIN)->SetPreserveAspect(false);
    engine::RectTransform* messageText =
        L::MakeRect("HardModeUnlockedText", message->transform(), {740, 400});
    L::AddLocalizedText(*messageText, 52, true, L::TEXT);
    message->gameObject().SetActive(false);
    engine::GameObject* rateUs = RateUsTemplates::BuildPopup(d);
    // A child of the canvas itself and created after the display, so the flash covers the whole
    // display, popups included.
    engine::GameObject* flash = BuildOverlay("FlashOverlayCanvas", c, WHITE);
    flash->GetComponent<OverlayManager>()->FlashColor = WHITE;

    // Added to the display's own object before the switch button, whose click is bound to this
    // pointer.
    auto* hud = display->gameObject().AddComponent<MapInterfaceViewManager>();
    // Although created after the overlays, it belongs to the bar, so it is drawn with the bar and
    // is dimmed like the rest of it.
    MenuButton* toggle =
        L::MakeButton("SwitchDifficultyButton", bar->transform(), {150, 110}, {420, 10},
                      MapInterfaceViewManager::SPRITE_REGULAR, nullptr,
                      L::Bind(hud, &MapInterfaceViewManager::OnSwitchDifficultyButtonClicked));
    back->onClick().AddListener(L::Bind(hud, &MapInterfaceViewManager::OnBackButtonClicked));
    hud->WonMedalsCountGameObject = &won->gameObject();
    hud->TotalMedalsCountGameObject = &total->gameObject();
    hud->ModeDetailsGameObject = &mode->gameObject();
    hud->SwitchDifficultyButtonGameObject = &toggle->gameObject();
    hud->HardModeMapTopFx = topLightning;
    hud->HardModeMapBottomFx = bottomLightning;
    // The smoke lists are handed over by move and are empty afterwards, so nothing below may use
    // them.
    hud->HardModeMapTopSmokeFx = std::move(topSmokes);
    hud->HardModeMapBottomLeftSmokeFx = std::move(bottomLeftSmokes);
    hud->HardModeMapBottomRightSmokeFx = std::move(bottomRightSmokes);
    hud->HardModeOverlay = hardTint;

    // Added last, when the buttons, the display, the popups and the detectors it refers to have
    // been created. Its fields are filled right after, so its creation step must not count on
    // them.
    auto* selector = controller->AddComponent<MapLevelSelector>();
    selector->levelsButtons = buttons;
    selector->MapCameraComponent = mapCamera;
    selector->MapInterfaceViewManagerGameObject = &display->gameObject();
    selector->OverlayCanvasGameObject = overlay;
    selector->FlashOverlayCanvasGameObject = flash;
    selector->HardModeUnlockedGameObject = &message->gameObject();
    selector->RateUsPopupGameObject = rateUs;
    selector->SwipeDetectorGameObject = swipes;
    selector->DragDetectorGameObject = drags;
    selector->LevelHaloGameObject = &halo->gameObject();
    // Builds each replay button and stores it in the field its row names. They come from the same
    // table as the levels given to RobotStop, so the robot's stops and the real buttons agree.
    for (const auto& replay : replays)
        selector->*replay.field = BuildTutorialButton(replay.name, replay.badge, replay.level);
}

} // namespace

// Returns the settings only; BuildMap puts them on the camera's layer and leaves that layer
// disabled.
engine::PostProcessLayer::Settings MapScenes::HardModeLook() {
    engine::PostProcessLayer::Settings look;
    // Darker and warmer, the reds kept; the corners sink into the outline's dark blue.
    look.gradeMultiply = {0.88f, 0.7f, 0.72f, 1.0f};
    // About (0.17, 0.18, 0.26). Pure white in the middle of the picture becomes (0.88, 0.7, 0.72)
    // by the multiplication above, losing more green and blue than red.
    look.vignetteColor = {0x2B / 255.0f, 0x2D / 255.0f, 0x42 / 255.0f, 1.0f};
    look.vignetteIntensity = 0.6f;
    look.vignetteSmoothness = 0.55f;
    return look;
}

// Level numbers start at 1. The sine keeps x between -3 and 3 while y climbs 1.45 per level: level
// 1 is at (0, -7), level 2 at about (2.35, -5.55), level 5 at about (-1.33, -1.2).
engine::Vec3 MapScenes::ButtonPosition(int levelNumber) {
    // A road winding up the city map, one city after another.
    const float k = static_cast<float>(levelNumber - 1);
    return {3.0f * std::sin(k * 0.9f), -7.0f + k * 1.45f, 0.0f};
}

// The button goes towards the centre of the map: left of level 2, whose x is about 2.35, and right
// of level 5, whose x is about -1.33. Level 1, at exactly 0, counts as not right of the centre and
// gets its button on the right.
engine::Vec3 MapScenes::TutorialButtonPosition(int levelNumber) {
    const engine::Vec3 level = ButtonPosition(levelNumber);
    return level +
           engine::Vec3{level.x > 0.0f ? -TUTORIAL_BUTTON_OFFSET : TUTORIAL_BUTTON_OFFSET, 0.0f, 0.0f};
}

// Chooses where the robot stands at a level: on top of the button if it hides no other button
// there, otherwise beside it. The result depends on positions alone, not on which levels are
// locked or which replay buttons are shown, so a stop stays the same as the player progresses.
engine::Vec3 MapScenes::RobotStop(int levelNumber, std::span<const int> tutorialLevels) {
    const engine::Vec3 level = ButtonPosition(levelNumber);
    const engine::Vec2 onTop = level.xy() + ROBOT_ON_TOP;
    // The robot's outline as corner, width and height. ROBOT_BOTTOM and ROBOT_TOP are heights
    // relative to the stop, hence the difference for the height.
    const engine::Rect robot{onTop.x - ROBOT_HALF_WIDTH, onTop.y + ROBOT_BOTTOM, 2.0f * ROBOT_HALF_WIDTH,
                             ROBOT_TOP - ROBOT_BOTTOM};
    // Treats a button as a square around its centre, so a robot that touches just the empty corner
    // of a round button already counts as covering it.
    auto covers = [&](engine::Vec3 centre, float size) {
        return robot.Overlaps({centre.x - size * 0.5f, centre.y - size * 0.5f, size, size});
    };
    bool hides = false;
    // The level's own button is left out, since standing on top of it is the aim. The replay
    // buttons have no such exception: the one beside this very level counts too.
    for (int n = 1; n <= LEVEL_BUTTONS; ++n)
        hides = hides || (n != levelNumber && covers(ButtonPosition(n), LEVEL_BUTTON_SIZE));
    for (int n : tutorialLevels)
        hides = hides || covers(TutorialButtonPosition(n), TUTORIAL_BUTTON_SIZE);
    if (!hides)
        return {onTop.x, onTop.y, 0.0f};
    // Away from the centre, the opposite side from the level's replay button. At x = 0 the robot
    // goes left, where TutorialButtonPosition goes right, so the two tests must keep treating zero
    // alike.
    const float outwards = level.x > 0.0f ? 1.0f : -1.0f;
    return {level.x + ROBOT_BESIDE.x * outwards, level.y + ROBOT_BESIDE.y, 0.0f};
}

// Has to run before the map scene is loaded or the panel's template is requested. It stores the
// two builders under their names and creates no objects itself.
void MapScenes::Register() {
    engine::SceneRegistry::Instance().Register(SceneLoader::SCENE_MAP, BuildMap);
    engine::Templates::Instance().Register(LevelDescriptionPanel::TEMPLATE, BuildPanel);
}

} // namespace game
