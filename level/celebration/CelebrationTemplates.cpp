/*
 * Builds the object trees of the won-level celebration in code: the ceremony with its canvas,
 * nails and people, the waves of citizens, the party favours and the ambiance. Register stores one
 * builder per template name and has to run before those names are spawned. The ceremony's builder
 * makes each part, then hands links to it to LevelCelebrationManager and the gauge view, which
 * find their parts through these links. Waves and party favours are linked by name only and built
 * when they are spawned. Most parts start inactive or transparent, so that the managers decide
 * when each one appears.
 */
#include "level/celebration/CelebrationTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/widgets/AnimatedButton.h"
#include "frame/widgets/MenuButton.h"
#include "frame/widgets/WidgetTemplates.h"
#include "level/celebration/AmbianceManager.h"
#include "level/celebration/CelebrationPeopleManager.h"
#include "level/celebration/CitizenAnimation.h"
#include "level/celebration/LevelCelebrationManager.h"
#include "level/celebration/RewardsGaugeView.h"
#include "level/celebration/RewardsMedal.h"
#include "level/celebration/SunburstEffectManager.h"
#include "level/controls/ActivableItem.h"
#include "level/controls/MachineScoreView.h"
#include "level/gauges/GaugeBars.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {
namespace {

constexpr float SCREEN_WIDTH = 1080.0f;
constexpr float SCREEN_HEIGHT = 1920.0f;
// Shared by the gauge and its markers' layer, so a marker at -GAUGE_WIDTH / 2 = -430 sits on the
// gauge's left end.
constexpr float GAUGE_WIDTH = 860.0f;
constexpr engine::Color TEXT_COLOR{0.945f, 0.980f, 0.933f, 1.0f}; // #F1FAEE
// White with alpha 0: raising the alpha alone brings the sprite out in its own colours.
constexpr engine::Color HIDDEN{1.0f, 1.0f, 1.0f, 0.0f};

// The arguments run name, parent, lower anchor, upper anchor, pivot, size, position.
constexpr auto MakeRect = &engine::RectTransform::CreateObject;

// The anchors lie on the parent's opposite corners and the size is 0, so the child covers its
// parent and follows its size.
engine::RectTransform* MakeStretched(const char* name, engine::Transform* parent) {
    return MakeRect(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

// The position is the offset of the child's centre from the parent's centre, in the canvas's
// reference units: {0, 730} is 730 above it.
engine::RectTransform* MakeCentred(const char* name, engine::Transform* parent, engine::Vec2 size,
                                   engine::Vec2 position) {
    return MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
}

// Raycasts are off so that a decorative image does not take a press meant for a button beneath it,
// as with the skip icon on its plate. A null sprite leaves the image plain.
engine::Image* AddImage(engine::RectTransform* rect, const char* sprite,
                        engine::Color color = engine::Color::White()) {
    auto* image = rect->gameObject().AddComponent<engine::Image>();
    if (sprite != nullptr)
        image->SetSprite(sprite);
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

/// The ribbon: whole until the flag "inaugurated", then its halves fall apart and fade in 0.6 s.
std::shared_ptr<const engine::AnimatorDefinition> RibbonDefinition() {
    // Built on the first call and then shared; it is const, so no ribbon can change it for
    // another.
    static auto definition = [] {
        engine::AnimatorDefinition d;
        engine::AnimatorStateDefinition whole;
        whole.name = "Whole";
        engine::AnimatorStateDefinition cut;
        cut.name = "Cut";
        cut.duration = 0.6f;
        cut.drive = [](engine::Animator& a, float t) {
            // k goes from 0 to 1 over 0.6 s and stays at 1. At t = 0.3 it is 0.5, which gives a
            // scale of 1.15 by 0.7 and an alpha of 0.5.
            const float k = std::min(t / 0.6f, 1.0f);
            a.transform().SetLocalScale({1.0f + 0.3f * k, 1.0f - 0.6f * k, 1.0f});
            if (auto* image = a.GetComponent<engine::Image>())
                image->SetColor(image->color().WithAlpha(1.0f - k));
        };
        d.states = {whole, cut};
        d.parameters = {
            {.name = LevelCelebrationManager::INAUGURATED_FLAG, .type = engine::AnimatorParameterType::Bool}};
        // The one transition goes from whole to cut, so clearing the flag later does not mend the
        // ribbon.
        d.transitions = {{.from = "Whole",
                          .to = "Cut",
                          .conditions = {{.parameter = LevelCelebrationManager::INAUGURATED_FLAG}}}};
        return std::make_shared<const engine::AnimatorDefinition>(std::move(d));
    }();
    return definition;
}

// Returns the flying part, not the slot, so the ceremony's medal links move the medal and leave
// the slot in place. At first only the empty slot is seen: the halo, medal and flash images are
// disabled, and the medal is transparent as well, so it needs both enabling and a higher alpha.
engine::GameObject* MakeMedal(const char* name, engine::Transform* parent, float x, const char* sprite) {
    engine::RectTransform* slot = MakeCentred(name, parent, {150, 150}, {x, 0});
    AddImage(slot, "UI/Recap/MedalSlot");
    engine::RectTransform* halo = MakeCentred("Halo", &slot->transform(), {220, 220}, {0, 0});
    AddImage(halo, "UI/Celebration/Halo")->SetEnabled(false);
    engine::RectTransform* medalRect = MakeCentred("Medal", &slot->transform(), {150, 150}, {0, 0});
    AddImage(medalRect, sprite, HIDDEN)->SetEnabled(false);
    // The medal flies: its own object, with the halo and the image, moves; the empty slot stays. It
    // is the slot's sibling, a child of the medals' container, whose place and height set the centre
    // it pauses at.
    engine::RectTransform* flyer = MakeCentred("Flight", parent, {150, 150}, {x, 0});
    // Passing false keeps the local offset of 0, so the halo and the medal stay centred on the
    // flyer, which starts over the slot. The order matters for drawing: halo below, medal above
    // it, and the flash, added afterwards, on top.
    halo->transform().SetParent(&flyer->transform(), false);
    medalRect->transform().SetParent(&flyer->transform(), false);
    // The flash that shows when the medal reaches the centre; it only hides at its end, for the next.
    engine::RectTransform* flashRect = MakeCentred("FlashFx", &flyer->transform(), {260, 260}, {0, 0});
    AddImage(flashRect, "UI/Celebration/Halo")->SetEnabled(false);
    flashRect->gameObject().AddComponent<engine::Animator>()->Setup(FlashFx::Animations());
    flashRect->gameObject().AddComponent<FlashFx>()->KillWhenFinished = false;
    auto* medal = flyer->gameObject().AddComponent<RewardsMedal>();
    medal->FlashFxGameObject = &flashRect->gameObject();
    medal->MedalGameObject = &medalRect->gameObject();
    medal->HaloGameObject = &halo->gameObject();
    return &flyer->gameObject();
}

// At 24 nails a second living 1.6 s at most, about 38 are alive at once, well under the cap of 80;
// a higher rate or a longer life needs that cap checked again. A nail sent straight up at 6 to 9
// units per second turns after about 0.6 to 0.9 s and falls for the rest of its life.
engine::ParticleSystemSettings NailsSettings() {
    engine::ParticleSystemSettings s;
    s.sprite = "UI/Celebration/Nail";
    s.maxParticles = 80;
    s.rateOverTime = 24.0f;
    s.lifetimeMin = 1.2f;
    s.lifetimeMax = 1.6f;
    s.speedMin = 6.0f;
    s.speedMax = 9.0f;
    s.direction = 90.0f;
    s.spread = 25.0f;
    s.gravity = {0.0f, -9.81f};
    s.emitterHalfExtents = {1.5f, 0.2f};
    s.sizeMin = 0.25f;
    s.sizeMax = 0.35f;
    s.angularSpeedMin = -360.0f;
    s.angularSpeedMax = 360.0f;
    // Enabling the object emits nothing; the ceremony has to start the particles itself.
    s.playOnEnable = false;
    s.sortingOrder = 2000;
    return s;
}

// A citizen's object name and place within a wave, with y as it stands before BuildWave raises it
// by 2.
struct CitizenPlace {
    const char* name;
    float x;
    float y;
};

/// The skip button, an arm from the right at a smaller scale, its plate under the counter panel's
/// right end; the folded arm hides behind a mount margin scaled with it.
constexpr float SKIP_ARM_SCALE = 0.6f;
// On the right edge, 89% of the way up: about 1709 units from the bottom of a canvas 1920 high.
constexpr engine::Vec2 SKIP_ARM_ANCHOR{1.0f, 0.89f};

// Makes the arm from the shared widget template, which has to be registered before the ceremony is
// built. Without it the result is null, and the ceremony is built with no skip button, so users of
// the link must allow for that.
AnimatedButton* MakeSkipButton(engine::Transform& canvas,
                               engine::Handle<LevelCelebrationManager> celebration) {
    const engine::Template* arm = engine::Resources::LoadTemplate(WidgetTemplates::ANIMATED_BUTTON);
    if (arm == nullptr) {
        engine::Log::Error("CelebrationTemplates", "no arm button template: the ceremony has no skip button");
        return nullptr;
    }
    engine::GameObject* root = engine::Instantiate(*arm, &canvas);
    root->SetName("SkipButton");
    root->transform().SetLocalScale({SKIP_ARM_SCALE, SKIP_ARM_SCALE, 1.0f});
    auto* rect = root->GetComponent<engine::RectTransform>();
    // Both anchors are the same point, so the arm keeps its size on a wider or taller canvas and
    // only follows the right edge.
    rect->SetAnchors(SKIP_ARM_ANCHOR, SKIP_ARM_ANCHOR);
    // The offset is measured in the parent's units, which the arm's own scale does not affect, so
    // the margin is scaled by hand. A change to SKIP_ARM_SCALE then keeps the mount in proportion.
    rect->SetAnchoredPosition({WidgetTemplates::SIDE_MOUNT_MARGIN * SKIP_ARM_SCALE, 0.0f});
    // The path has to match the names inside the arm template. If either part is renamed there,
    // the arm still appears, but with no icon and no reaction to a press.
    engine::Transform* plate =
        root->transform().Find(std::string(AnimatedButton::BUTTON_SCREW_POINT) + "/Button");
    if (plate != nullptr) {
        // The plate shows the skip chevrons instead of a word.
        AddImage(MakeCentred("SkipIcon", plate, {180, 110}, {0, 0}), "UI/Celebration/SkipButton");
        // The listener holds a handle rather than a pointer, so a press after the ceremony is gone
        // does nothing.
        if (auto* press = plate->gameObject().GetComponent<MenuButton>())
            press->onClick().AddListener([celebration] {
                if (LevelCelebrationManager* c = celebration.Get())
                    c->OnSkipButtonClicked();
            });
    }
    return root->GetComponent<AnimatedButton>();
}

} // namespace

// Makes the canvas's children in drawing order: the won interface, the rewards gauge, the nail
// stacks and, on top, the skip button. The manager is added first, because each part is linked to
// it as soon as it is made and the skip button needs its handle. The whole tree is returned
// inactive, and the caller turns it on.
engine::GameObject* CelebrationTemplates::BuildLevelCelebration(engine::Transform* parent) {
    // Every link is made before the components' creation steps run.
    engine::ConstructionScope scope;
    engine::GameObject* root = engine::GameObject::Create("LevelCelebration", parent);
    auto* celebration = root->AddComponent<LevelCelebrationManager>();
    engine::Handle<LevelCelebrationManager> handle(celebration);

    engine::RectTransform* canvasRect =
        MakeRect("CelebrationCanvas", &root->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* canvas = canvasRect->gameObject().AddComponent<engine::Canvas>();
    // The level's scene hands it the level camera, as it does the controls' canvases.
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetReferenceResolution({SCREEN_WIDTH, SCREEN_HEIGHT});
    // Halfway between matching the width and the height, so a screen of another shape than 1080 by
    // 1920 weighs both equally.
    canvas->SetMatchWidthOrHeight(0.5f);
    canvas->SetSortingLayerName("UI");
    // Under the level controls' canvas (10), whose recap and pause menu come after the ceremony.
    canvas->SetSortingOrder(5);
    engine::Transform* canvasTransform = &canvasRect->transform();

    // The won-level interface: counter, medals and banner, sliding in from the top.
    engine::RectTransform* wonInterface = MakeStretched("WonLevelInterface", canvasTransform);
    celebration->InterfaceWonLevelGameObject = &wonInterface->gameObject();

    engine::RectTransform* counter = MakeCentred("Counter", &wonInterface->transform(), {640, 170}, {0, 730});
    AddImage(counter, "UI/Celebration/CounterPanel");
    // The view fills the panel and its text fills the view, so resizing the counter resizes both.
    engine::RectTransform* scoreRect = MakeStretched("ScoreView", &counter->transform());
    scoreRect->gameObject().AddComponent<MachineScoreView>();
    auto* scoreText =
        MakeStretched("Text", &scoreRect->transform())->gameObject().AddComponent<engine::Text>();
    scoreText->SetText("0");
    scoreText->SetFontSize(96);
    scoreText->SetBold(true);
    scoreText->SetColor(TEXT_COLOR);
    scoreText->SetAlignment(engine::TextAnchor::MiddleCenter);
    scoreText->SetRaycastTarget(false);
    counter->gameObject().AddComponent<ActivableItem>();
    celebration->InterfaceWonLevelCounterGameObject = &counter->gameObject();

    // The medals pause at the screen's centre: their parent stands at half its height above it.
    engine::RectTransform* medals = MakeCentred("Medals", &wonInterface->transform(), {900, 1080}, {0, 540});
    // The slots are 150 wide and 220 apart, which leaves 70 between neighbours.
    celebration->BronzeMedalGameObject =
        MakeMedal("BronzeMedal", &medals->transform(), -220, "UI/Recap/MedalBronze");
    celebration->SilverMedalGameObject =
        MakeMedal("SilverMedal", &medals->transform(), 0, "UI/Recap/MedalSilver");
    celebration->GoldMedalGameObject =
        MakeMedal("GoldMedal", &medals->transform(), 220, "UI/Recap/MedalGold");
    // A flying medal passes over every slot.
    for (engine::GameObject* flight :
         {celebration->BronzeMedalGameObject.Get(), celebration->SilverMedalGameObject.Get(),
          celebration->GoldMedalGameObject.Get()})
        flight->transform().SetAsLastSibling();

    engine::RectTransform* banner = MakeCentred("Banner", &wonInterface->transform(), {960, 380}, {0, 180});
    AddImage(banner, "UI/Celebration/Banner");
    engine::RectTransform* fabric = MakeCentred("Fabric", &banner->transform(), {760, 150}, {0, 10});
    AddImage(fabric, "UI/Celebration/Ribbon");
    // The animator sits on the fabric itself, since the cut scales its own transform and fades its
    // own image; on the banner it would squash the scissors too.
    fabric->gameObject().AddComponent<engine::Animator>()->Setup(RibbonDefinition());
    engine::RectTransform* scissors = MakeCentred("Scissors", &banner->transform(), {220, 160}, {300, -150});
    AddImage(scissors, "UI/Celebration/Scissors");
    // Switched off apart from the banner, so showing the banner does not yet show the scissors.
    scissors->gameObject().SetActive(false);
    banner->gameObject().SetActive(false);
    celebration->InterfaceWonLevelBannerGameObject = &banner->gameObject();
    celebration->InterfaceWonLevelBannerFabricGameObject = &fabric->gameObject();
    celebration->ScissorsImage = &scissors->gameObject();
    // Off until the ceremony slides it in from the top: the ride down the tower and the games-platform
    // question come first, and the interface never shows at its place before its arrival.
    wonInterface->gameObject().SetActive(false);

    // The rewards gauge above the bottom frame, with its markers and the nail stacks beside it.
    engine::RectTransform* container = MakeRect("RewardsContainer", canvasTransform, {0.5f, 0}, {0.5f, 0},
                                                {0.5f, 0.5f}, {GAUGE_WIDTH + 60, 120}, {0, 330});
    // The frame is 920 wide around a gauge of 860, so 30 units show at each end.
    AddImage(container, "UI/Celebration/GaugeFrame");
    engine::RectTransform* gaugeRect =
        MakeCentred("RewardsGauge", &container->transform(), {GAUGE_WIDTH, 56}, {0, 0});
    auto* gauge = gaugeRect->gameObject().AddComponent<RewardsGaugeView>();
    // The bars come before the markers' layer, so that the markers are drawn over the fill.
    GaugeBars::Build(*gauge, *gaugeRect, "UI/Celebration/GaugeFill");
    engine::RectTransform* markers =
        MakeCentred("Markers", &gaugeRect->transform(), {GAUGE_WIDTH, 56}, {0, 0});
    // Makes one marker with its reward icon and returns both. The icon is the marker's child, so
    // it moves along with it, and it stays hidden until it is turned on through its own link. All
    // three markers start on the gauge's left end, x = -430, and still have to be moved to their
    // places through the indicator links.
    auto marker = [&](const char* name, const char* icon) {
        engine::RectTransform* m =
            MakeCentred(name, &markers->transform(), {20, 80}, {-GAUGE_WIDTH * 0.5f, 0});
        AddImage(m, "UI/Celebration/GaugeMarker");
        engine::RectTransform* reward = MakeCentred("Reward", &m->transform(), {90, 90}, {0, 100});
        AddImage(reward, icon);
        reward->gameObject().SetActive(false);
        return std::pair{&m->gameObject(), &reward->gameObject()};
    };
    auto [bronzeMarker, bronzeReward] = marker("BronzeIndicator", "UI/Recap/MedalBronze");
    auto [silverMarker, silverReward] = marker("SilverIndicator", "UI/Recap/MedalSilver");
    auto [goldMarker, goldReward] = marker("GoldIndicator", "UI/Recap/MedalGold");
    gauge->BronzeIndicatorGameObject = bronzeMarker;
    gauge->SilverIndicatorGameObject = silverMarker;
    gauge->GoldIndicatorGameObject = goldMarker;
    gauge->BronzeRewardGameObject = bronzeReward;
    gauge->SilverRewardGameObject = silverReward;
    gauge->GoldRewardGameObject = goldReward;
    // Hides the frame, the gauge and the markers together, so turning on the gauge's own object is
    // not enough to show it.
    container->gameObject().SetActive(false);
    celebration->RewardsGaugeGameObject = &gaugeRect->gameObject();
    celebration->RewardsContainerGameObject = &container->gameObject();

    // The stacks are 90 wide and 90 apart, so they stand edge to edge from x = -435 to -165. Their
    // pivot is at the bottom: they stand on y = 420, 30 above the top of the gauge's frame (330 +
    // 60), and a vertical scale would grow them upwards.
    const float stackX[3] = {-390.0f, -300.0f, -210.0f};
    for (int i = 0; i < 3; ++i) {
        engine::RectTransform* stack =
            MakeRect(("NailsStack" + std::to_string(i)).c_str(), canvasTransform, {0.5f, 0}, {0.5f, 0},
                     {0.5f, 0.0f}, {90, 120}, {stackX[i], 420});
        // Both transparent and inactive: to show a stack, its object has to be turned on and its
        // alpha raised.
        AddImage(stack, "UI/Celebration/NailStack", HIDDEN);
        stack->gameObject().SetActive(false);
        celebration->NailsStacksGameObject.emplace_back(&stack->gameObject());
    }

    // Made last among the canvas's children, so that nothing on the canvas covers it. The link may
    // be null.
    celebration->SkipButton = MakeSkipButton(*canvasTransform, handle);

    // In the world: the nails thrown from the site and the citizens.
    engine::GameObject* nails = engine::GameObject::Create("NailsFx", &root->transform());
    // The parent is the root, not the canvas, so this position is in world units and the canvas's
    // scaling does not touch it.
    nails->transform().SetLocalPosition({0.0f, -7.5f, 0.0f});
    nails->AddComponent<engine::ParticleSystem>()->SetSettings(NailsSettings());
    celebration->NailsFxGameObject = nails;

    engine::GameObject* people = engine::GameObject::Create("People", &root->transform());
    auto* peopleManager = people->AddComponent<CelebrationPeopleManager>();
    // The order of WAVES is the order in which ShowPeople brings the waves in. Only the names are
    // kept here; a wave is built when its turn comes.
    for (const char* wave : WAVES)
        peopleManager->PeopleWaveAssetReferenceList.emplace_back(wave);
    celebration->PeopleContainerGameObject = people;
    root->SetActive(false);
    return root;
}

// The index must be 0, 1 or 2, since it picks a row of the table unchecked; Register passes just
// these. In each row one name stands twice, at the two outer ends, so the names are not unique
// within a wave and cannot be used to find a citizen.
engine::GameObject* CelebrationTemplates::BuildWave(int index, engine::Transform* parent) {
    // Each wave stands a row nearer the front, the three citizens spread on both sides of the tower.
    static constexpr CitizenPlace PLACES[3][4] = {{{"Citizen01", -3.9f, -6.1f},
                                                   {"Citizen02", -2.7f, -6.3f},
                                                   {"Citizen03", 2.8f, -6.2f},
                                                   {"Citizen01", 4.0f, -6.0f}},
                                                  {{"Citizen02", -4.5f, -6.8f},
                                                   {"Citizen03", -3.2f, -7.0f},
                                                   {"Citizen01", 3.3f, -6.9f},
                                                   {"Citizen02", 4.6f, -6.7f}},
                                                  {{"Citizen03", -4.0f, -7.6f},
                                                   {"Citizen01", -1.9f, -7.8f},
                                                   {"Citizen02", 2.0f, -7.7f},
                                                   {"Citizen03", 4.1f, -7.5f}}};
    const std::string name = std::string("Wave0") + std::to_string(index + 1);
    engine::GameObject* wave = engine::GameObject::Create(name, parent);
    for (const CitizenPlace& place : PLACES[index]) {
        engine::GameObject* citizen = engine::GameObject::Create(place.name, &wave->transform());
        // Raised by 2, so a y of -6.1 becomes -4.1. CelebrationPeopleManager later reads this
        // place as the citizen's goal, and the sign of x decides the side it comes in from.
        citizen->transform().SetLocalPosition({place.x, place.y + 2.0f, 0.0f});
        auto* animation = citizen->AddComponent<CitizenAnimation>();
        (void)animation;
        // Stays off until the wave has been spawned and ShowPeople's callback turns the children
        // on; otherwise citizens could be seen standing at their goal before they walk in.
        citizen->SetActive(false);
    }
    return wave;
}

// The particle system sits on the root, and AmbianceManager moves that root to one side before
// playing it. At 30 a second and 3 s of life at most, about 90 particles are alive, under the cap
// of 120.
engine::GameObject* CelebrationTemplates::BuildPartyFavors(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("PartyFavors", parent);
    engine::ParticleSystemSettings s;
    s.sprite = "UI/Celebration/PartyFavor";
    s.maxParticles = 120;
    s.rateOverTime = 30.0f;
    s.lifetimeMin = 2.0f;
    s.lifetimeMax = 3.0f;
    s.speedMin = 5.0f;
    s.speedMax = 8.0f;
    s.direction = 90.0f;
    s.spread = 30.0f;
    s.gravity = {0.0f, -3.0f};
    s.sizeMin = 0.2f;
    s.sizeMax = 0.35f;
    // Each particle fades out over its life instead of vanishing at the end.
    s.endColor = engine::Color::White().WithAlpha(0.0f);
    s.rotationMax = 360.0f;
    s.angularSpeedMin = -200.0f;
    s.angularSpeedMax = 200.0f;
    s.playOnEnable = false;
    // Above the nails' 2000, so the favours are drawn over them where the two overlap.
    s.sortingOrder = 2020;
    root->AddComponent<engine::ParticleSystem>()->SetSettings(s);
    return root;
}

engine::GameObject* CelebrationTemplates::BuildLevelAmbiance(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("LevelAmbiance", parent);
    engine::GameObject* sunburst = engine::GameObject::Create("Sunburst", &root->transform());
    sunburst->transform().SetLocalPosition({0.0f, 1.0f, 5.0f});
    auto* sprite = sunburst->AddComponent<engine::SpriteRenderer>();
    sprite->SetSize({22.0f, 22.0f});
    // Far below the other orders used here, so the sunburst stays behind the scene's sprites on
    // the same layer.
    sprite->SetSortingOrder(-100);
    auto* effect = sunburst->AddComponent<SunburstEffectManager>();
    effect->sunburstAssetReference = "UI/Celebration/Sunburst";
    // Off by default: AmbianceManager turns it on, and only if showSunburstEffect is set.
    sunburst->SetActive(false);
    {
        // The scope holds back the component's creation steps until its positions, sunburst and
        // asset reference are set. It closes before the root is switched off.
        engine::ConstructionScope scope;
        auto* ambiance = root->AddComponent<AmbianceManager>();
        ambiance->leftPartyFavorsPosition = {-4.5f, -8.0f};
        ambiance->rightPartyFavorsPosition = {4.5f, -8.0f};
        ambiance->sunburstGameObject = sunburst;
        ambiance->partyFavorsAssetReference = engine::AssetReference(PARTY_FAVORS);
    }
    root->SetActive(false);
    return root;
}

// Only stores the builders; no object is made until a template is spawned.
void CelebrationTemplates::Register() {
    engine::Templates& templates = engine::Templates::Instance();
    templates.Register(LEVEL_CELEBRATION,
                       [](engine::Transform* parent) { return BuildLevelCelebration(parent); });
    templates.Register(LEVEL_AMBIANCE, [](engine::Transform* parent) { return BuildLevelAmbiance(parent); });
    templates.Register(PARTY_FAVORS, [](engine::Transform* parent) { return BuildPartyFavors(parent); });
    // i is captured by value, because the builders run long after the loop has ended. The bound of
    // 3 has to match both WAVES and the rows in BuildWave: a fourth wave needs a name, a row of
    // places and a higher bound here.
    for (int i = 0; i < 3; ++i)
        templates.Register(WAVES[i], [i](engine::Transform* parent) { return BuildWave(i, parent); });
}

} // namespace game
