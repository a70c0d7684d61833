/*
 * Builds the recap's whole object tree in code and registers the builder under SCORE_RECAP.
 * BuildScoreRecap makes the root and the panel, then the texts and the rhythm grade common to both
 * outcomes, then one container for a win and one for a loss, and stores the parts in the handles
 * of the views that drive them. The helpers above it make one image, text, effect, medal or button
 * each. Parts that are revealed later start with a disabled component or an inactive object, and
 * the views have to switch on the same thing that was switched off here.
 */
#include "level/progression/RecapTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Templates.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/fx/LoaderFx.h"
#include "frame/widgets/MenuButton.h"
#include "frame/widgets/TemplateParts.h"
#include "level/progression/MedalRecapView.h"
#include "level/progression/MedalsRecapView.h"
#include "level/progression/RhythmicPerformanceRecapView.h"
#include "level/progression/ScoreRecapView.h"
#include "level/tower/ConfettisFx.h"
#include "rhythm/music/SingleSourceAudioManager.h"

#include <memory>

namespace game {

namespace {

// Canvas units at the 1080 x 1920 reference.
constexpr float RANK_TEXT_WIDTH = 700.0f;
// Centred on the reference canvas this leaves 60 units free on the left and right and 180 above
// and below.
constexpr engine::Vec2 PANEL_SIZE{960.0f, 1560.0f};
constexpr engine::Vec2 MEDAL_SIZE{190.0f, 190.0f};
constexpr engine::Vec2 CONFETTIS_SIZE{300.0f, 300.0f};
// Distance between medal centres. At 190 wide the medals stand 100 apart, and the three span 2 *
// 290 + 190 = 770, inside the 900 wide medals container.
constexpr float MEDAL_SPACING = 290.0f;
constexpr engine::Color TEXT_COLOR{0xF1 / 255.0f, 0xFA / 255.0f, 0xEE / 255.0f, 1.0f};      // #F1FAEE
constexpr engine::Color HIGHLIGHT_COLOR{0xFF / 255.0f, 0xB7 / 255.0f, 0x03 / 255.0f, 1.0f}; // #FFB703
// The alpha of 0.6 lets the level show through around the panel.
constexpr engine::Color BACKDROP_COLOR{0x1D / 255.0f, 0x35 / 255.0f, 0x57 / 255.0f, 0.6f};
// Seconds of one turn of the rank loader.
constexpr float LOADER_TURN = 1.0f;

// The recap's pictures keep their proportions.
engine::Image* AddImage(engine::RectTransform& rect, const char* sprite, bool enabled = true) {
    engine::Image* image = TemplateParts::AddImage(&rect, sprite);
    image->SetPreserveAspect(true);
    image->SetEnabled(enabled);
    return image;
}

engine::GameObject* MakeTextObject(const char* name, engine::Transform& parent, engine::Vec2 size,
                                   engine::Vec2 position, int fontSize, bool bold,
                                   engine::Color color = TEXT_COLOR) {
    engine::RectTransform* rect = TemplateParts::Centred(name, &parent, size, position);
    TemplateParts::AddText(rect, fontSize, bold, color);
    return &rect->gameObject();
}

// The definition is built on the first call and shared by later ones. It must not hold the state
// of a single loader, which is why the drive function works on the animator passed to it.
std::shared_ptr<const engine::AnimatorDefinition> LoaderAnimations() {
    static const std::shared_ptr<const engine::AnimatorDefinition> definition = [] {
        auto d = std::make_shared<engine::AnimatorDefinition>();
        d->states = {{.name = "Idle"},
                     {.name = LoaderFx::FX,
                      .duration = LOADER_TURN,
                      .loop = true,
                      .drive = [](engine::Animator& a, float seconds) {
                          // The angle follows the elapsed seconds: a quarter of LOADER_TURN gives
                          // -90 degrees. A full turn ends at -360, the same orientation as 0, so
                          // the loop shows no jump.
                          a.transform().SetLocalEulerAngles({0.0f, 0.0f, -360.0f * seconds / LOADER_TURN});
                      }}};
        return d;
    }();
    return definition;
}

/// An effect on an interface image, hidden until played.
template <class Fx>
engine::GameObject* MakeUiEffect(const char* name, engine::Transform& parent, const char* sprite,
                                 engine::Vec2 size, engine::Vec2 position,
                                 std::shared_ptr<const engine::AnimatorDefinition> animations) {
    engine::RectTransform* rect = TemplateParts::Centred(name, &parent, size, position);
    // Only the image component is disabled, the object stays active. The image and the animator
    // are put on the object before Fx, so an effect that looks for them when it is added can find
    // them.
    AddImage(*rect, sprite, false);
    auto* animator = rect->gameObject().AddComponent<engine::Animator>();
    animator->Setup(std::move(animations));
    animator->SetEnabled(false);
    rect->gameObject().AddComponent<Fx>();
    return &rect->gameObject();
}

// The root is 80 units taller than the medal to make room for the score. With a height of 270 its
// top is at 135, where the medal centred at 40 also ends. The medal's bottom is at -55, and the
// score, 60 high around -90, starts 5 units below it.
engine::GameObject* MakeMedal(const char* name, engine::Transform& parent, float x, const char* sprite) {
    engine::RectTransform* root =
        TemplateParts::Centred(name, &parent, {MEDAL_SIZE.x, MEDAL_SIZE.y + 80.0f}, {x, 0.0f});
    engine::Transform& t = root->transform();
    AddImage(*TemplateParts::Centred("Slot", &t, MEDAL_SIZE, {0.0f, 40.0f}),
             RecapTemplates::MEDAL_SLOT_SPRITE);
    engine::RectTransform* medal = TemplateParts::Centred("Medal", &t, MEDAL_SIZE, {0.0f, 40.0f});
    // The medal lies exactly over its slot and starts with its image disabled, so the empty slot
    // is what shows before the reveal.
    AddImage(*medal, sprite, false);
    engine::GameObject* score = MakeTextObject("Score", t, {MEDAL_SIZE.x, 60.0f}, {0.0f, -90.0f}, 40, true);
    engine::GameObject* confettis =
        MakeUiEffect<ConfettisFx>("ConfettisFx", t, RecapTemplates::CONFETTIS_SPRITE, CONFETTIS_SIZE,
                                  {0.0f, 40.0f}, ConfettisFx::Animations());
    auto* view = root->gameObject().AddComponent<MedalRecapView>();
    view->MedalGameObject = &medal->gameObject();
    view->ScoreGameObject = score;
    view->ConfettisFxGameObject = confettis;
    return &root->gameObject();
}

// The action is a pointer to a ScoreRecapView member, so one helper serves the rank, leave and
// restart buttons.
engine::GameObject* MakeButton(const char* name, engine::Transform& parent, const char* sprite,
                               engine::Vec2 size, engine::Vec2 position, ScoreRecapView* view,
                               void (ScoreRecapView::*action)()) {
    engine::RectTransform* rect = TemplateParts::Centred(name, &parent, size, position);
    AddImage(*rect, sprite)->SetRaycastTarget(true);
    auto* button = rect->gameObject().AddComponent<MenuButton>();
    // The listener keeps a handle and looks the view up on each click, so a click after the view
    // is gone does nothing instead of calling through a dangling pointer.
    engine::Handle<ScoreRecapView> target(view);
    button->onClick().AddListener([target, action] {
        if (ScoreRecapView* v = target.Get())
            (v->*action)();
    });
    return &rect->gameObject();
}

engine::GameObject* BuildScoreRecap(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(RecapTemplates::SCORE_RECAP, parent);
    auto* rootRect = root->AddComponent<engine::RectTransform>();
    // Anchors at the parent's corners with zero offsets make the root fill the canvas at any size,
    // while the panel inside keeps its fixed size.
    rootRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rootRect->SetOffsetMin({0.0f, 0.0f});
    rootRect->SetOffsetMax({0.0f, 0.0f});
    auto* backdrop = root->AddComponent<engine::Image>();
    backdrop->SetColor(BACKDROP_COLOR);
    // The backdrop keeps taps from reaching the level under the recap.
    backdrop->SetRaycastTarget(true);

    // The audio manager has to sit on the same object as the ScoreRecapView, which finds it with
    // GetComponent on itself.
    auto* player = root->AddComponent<SingleSourceAudioManager>();
    player->AudioSource = root->AddComponent<engine::AudioSource>();
    // The view's handles are filled in further down. Its OnCreate reads the medals, rhythm and
    // rank handles, so it must not run before they are set.
    auto* view = root->AddComponent<ScoreRecapView>();

    engine::RectTransform* panel = TemplateParts::Centred("Panel", &root->transform(), PANEL_SIZE);
    AddImage(*panel, RecapTemplates::PANEL_SPRITE);
    engine::Transform& p = panel->transform();

    // Positions count from the panel's centre, with its top edge at 780 and its bottom edge at
    // -780. The texts are stacked downwards from here.
    view->LevelNumberTextGameObject = MakeTextObject("LevelNumberText", p, {860, 70}, {0, 690}, 52, true);
    view->LevelMonumentNameTextGameObject =
        MakeTextObject("LevelMonumentNameText", p, {860, 60}, {0, 620}, 40, false);
    // Halfway between the monument's name and the score's plate (up to 480), descenders clear of it.
    view->LevelStateTextGameObject =
        MakeTextObject("LevelStateText", p, {860, 100}, {0, 545}, 76, true, HIGHLIGHT_COLOR);
    view->ScoreValueTextGameObject = MakeTextObject("ScoreValueText", p, {860, 130}, {0, 390}, 100, true);

    // The rhythm grade, shown in both outcomes under its outcome's label.
    engine::RectTransform* rhythm =
        TemplateParts::Centred("RhythmicPerformanceRecapView", &p, {860, 140}, {0, 160});
    auto* rhythmView = rhythm->gameObject().AddComponent<RhythmicPerformanceRecapView>();
    engine::RectTransform* grade =
        TemplateParts::Centred("RhythmicScoreValueImage", &rhythm->transform(), {240, 130}, {-140, 0});
    // The miss badge only fills the slot until RhythmicPerformanceRecapView::Init sets the sprite
    // of the real grade and enables the image.
    AddImage(*grade, RecapTemplates::MISS_SPRITE, false);
    rhythmView->RhythmicScoreValueImageGameObject = &grade->gameObject();
    engine::GameObject* percentage =
        MakeTextObject("RhythmicScorePercentageText", rhythm->transform(), {300, 100}, {170, 0}, 64, true);
    // The text component is disabled, not the object; Init enables it once it has written the
    // percentage.
    percentage->GetComponent<engine::Text>()->SetEnabled(false);
    rhythmView->RhythmicScorePercentageTextGameObject = percentage;
    rhythmView->MissPerformanceTextSprite = RecapTemplates::MISS_SPRITE;
    rhythmView->BadPerformanceTextSprite = RecapTemplates::BAD_SPRITE;
    rhythmView->GoodPerformanceTextSprite = RecapTemplates::GOOD_SPRITE;
    rhythmView->GreatPerformanceTextSprite = RecapTemplates::GREAT_SPRITE;
    rhythmView->PerfectPerformanceTextSprite = RecapTemplates::PERFECT_SPRITE;
    view->RhythmicPerformanceRecapViewGameObject = &rhythm->gameObject();

    // Won: the medals and the rank.
    engine::RectTransform* won = TemplateParts::Stretched("WonContainer", &p);
    view->WonContainerGameObject = &won->gameObject();
    view->WonRhythmicGradeLabel =
        MakeTextObject("WonRhythmicGradeLabel", won->transform(), {860, 60}, {0, 270}, 40, false);
    engine::RectTransform* medals =
        TemplateParts::Centred("MedalsRecapView", &won->transform(), {900, 300}, {0, -60});
    auto* medalsView = medals->gameObject().AddComponent<MedalsRecapView>();
    medalsView->BronzeMedalGameObject =
        MakeMedal("BronzeMedal", medals->transform(), -MEDAL_SPACING, RecapTemplates::BRONZE_MEDAL_SPRITE);
    medalsView->SilverMedalGameObject =
        MakeMedal("SilverMedal", medals->transform(), 0.0f, RecapTemplates::SILVER_MEDAL_SPRITE);
    medalsView->GoldMedalGameObject =
        MakeMedal("GoldMedal", medals->transform(), MEDAL_SPACING, RecapTemplates::GOLD_MEDAL_SPRITE);
    engine::RectTransform* cross =
        TemplateParts::Centred("CrossImage", &medals->transform(), {220, 220}, {0, 40});
    AddImage(*cross, RecapTemplates::CROSS_SPRITE);
    // Here the whole object is inactive, while the image on it stays enabled, so activating the
    // object is enough to show the cross.
    cross->gameObject().SetActive(false);
    medalsView->CrossImageGameObject = &cross->gameObject();
    view->MedalsRecapViewGameObject = &medals->gameObject();

    // The rank plate is a child of the won container and disappears with it on a loss. Its text
    // and loader must stay below this object, because ScoreRecapView::OnCreate looks for them
    // among its children.
    engine::GameObject* rank =
        MakeButton("PlayerRank", won->transform(), RecapTemplates::RANK_PLATE_SPRITE, {760, 130}, {0, -340},
                   view, &ScoreRecapView::OnPlayerRankButtonClicked);
    // Centred on the plate and on one line; the loader at its right end shows only while the rank is asked.
    engine::GameObject* rankText =
        MakeTextObject("PlayerRankText", rank->transform(), {RANK_TEXT_WIDTH, 110}, {0, 0}, 38, true);
    rankText->GetComponent<engine::Text>()->SetWrap(false);
    // The loader covers 280 to 360 from the plate's centre, inside the plate's right edge at 380.
    MakeUiEffect<LoaderFx>("PlayerRankLoader", rank->transform(), RecapTemplates::LOADER_SPRITE, {80, 80},
                           {320, 0}, LoaderAnimations());
    view->PlayerRankGameObject = rank;

    // Lost: the cross and an advice.
    engine::RectTransform* lost = TemplateParts::Stretched("LoseContainer", &p);
    view->LoseContainerGameObject = &lost->gameObject();
    view->LostRhythmicGradeLabel =
        MakeTextObject("LostRhythmicGradeLabel", lost->transform(), {860, 60}, {0, 270}, 40, false);
    engine::RectTransform* lostCross =
        TemplateParts::Centred("LostCrossImage", &lost->transform(), {260, 260}, {0, -40});
    // Unlike the cross of the medals, this one has its image disabled, so ConfigureLevel has to
    // enable the image as well as activate the object.
    AddImage(*lostCross, RecapTemplates::CROSS_SPRITE, false);
    view->LostCrossImage = &lostCross->gameObject();
    engine::GameObject* advice =
        MakeTextObject("LostAdviceText", lost->transform(), {860, 220}, {0, -320}, 40, false);
    // An advice can run over several lines, so it wraps within its 860 by 220 box.
    advice->GetComponent<engine::Text>()->SetWrap(true);
    view->LostAdviceText = advice;
    // The won container is left active and this one is not, until ConfigureLevel sets both from
    // the outcome.
    lost->gameObject().SetActive(false);

    // Both buttons hang on the panel and not on a container, so they stay available after a win
    // and after a loss.
    MakeButton("LeaveButton", p, RecapTemplates::LEAVE_BUTTON_SPRITE, {170, 170}, {-200, -620}, view,
               &ScoreRecapView::OnLeave);
    MakeButton("RestartButton", p, RecapTemplates::RESTART_BUTTON_SPRITE, {170, 170}, {200, -620}, view,
               &ScoreRecapView::OnRestart);
    return root;
}

} // namespace

// Hands over the builder function, not a built object; the parent is the one BuildScoreRecap is
// called with.
void RecapTemplates::Register() {
    engine::Templates::Instance().Register(SCORE_RECAP, BuildScoreRecap);
}

} // namespace game
