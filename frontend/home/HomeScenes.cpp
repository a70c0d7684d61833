/*
 * Builds the home screen's object tree in code and hands the builder to the scene registry under
 * the home scene's name. BuildHome makes the music player, camera and decor first, then the canvas
 * and the HomeManager component, because the buttons bind their clicks to that component as they
 * are made. The two popups join the canvas after the buttons and are left hidden. Their own
 * managers receive handles to the parts they drive, and the last step gives HomeManager handles to
 * the title, arms, popups and decor. Texts that must follow a language change are collected in
 * lists along the way, one for the home screen and one for the options popup.
 */
#include "frontend/home/HomeScenes.h"

#include "enemies/dummy/DummyArms.h"
#include "enemies/dummy/DummyButton.h"
#include "enemies/dummy/DummyTemplates.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "frame/core/BuildConfig.h"
#include "frame/scenes/SceneLoader.h"
#include "frame/text/LocalizedTextMesh.h"
#include "frame/widgets/AnimatedItem.h"
#include "frame/widgets/FastMenuButton.h"
#include "frame/widgets/OverlayManager.h"
#include "frame/widgets/WidgetTemplates.h"
#include "frontend/FrontendLayout.h"
#include "frontend/home/HomeManager.h"
#include "frontend/home/LanguageOptionManager.h"
#include "frontend/home/OptionsManager.h"
#include "rhythm/music/BackgroundMusicManager.h"
#include "rhythm/music/SingleSourceAudioManager.h"
#include "rhythm/version/VersionUpdateViewManager.h"

namespace game {

namespace {

using L = FrontendLayout;

// The dimming colour behind popups, #1D3557 at 70% opacity, so the screen below still shows
// through by 30%. Each channel is its byte over 255: 0x1D is 29, giving about 0.11.
constexpr engine::Color BACKDROP{0x1D / 255.0f, 0x35 / 255.0f, 0x57 / 255.0f, 0.7f};
constexpr engine::Color TRACK{0x8D / 255.0f, 0x99 / 255.0f, 0xAE / 255.0f, 1.0f}; // #8D99AE
constexpr engine::Color GOOD{0x06 / 255.0f, 0xD6 / 255.0f, 0xA0 / 255.0f, 1.0f};  // #06D6A0

// Makes one moving decor sprite, sized and placed in world units rather than canvas units. Its
// sorting order of 1 puts it over the background at -10 and under the canvas at 10.
engine::GameObject* MakeDecorItem(const char* name, const char* sprite, engine::Vec2 size,
                                  engine::Vec3 position) {
    engine::GameObject* item = engine::GameObject::Create(name);
    item->transform().SetLocalPosition(position);
    auto* renderer = item->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetSize(size);
    renderer->SetSortingOrder(1);
    // Its movement starts when the home screen gives it its record.
    item->AddComponent<AnimatedItem>()->SetEnabled(false);
    return item;
}

/// The dummy standing on the pavement by the street light, breathing and turning its arms.
engine::GameObject* MakeDummyPicture() {
    // The parent carries the position and the 1.4 scale, and the sprites hang under it, so both
    // parts move and grow together. The arms' 1.5 units come out as 1.5 * 1.4 = 2.1 in the world.
    engine::GameObject* dummy = engine::GameObject::Create("DummyButton");
    dummy->transform().SetLocalPosition({-2.7f, -3.0f, 0.0f});
    dummy->transform().SetLocalScale({1.4f, 1.4f, 1.4f});
    auto sprite = [dummy](const char* name, const char* path, engine::Vec2 size, int order) {
        engine::GameObject* part = engine::GameObject::Create(name, &dummy->transform());
        auto* renderer = part->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(path);
        renderer->SetSize(size);
        renderer->SetSortingOrder(order);
        return part;
    };
    // Order 1 against the body's 2 keeps the arms behind the body wherever they turn.
    engine::GameObject* arms = sprite("Arms", DummyTemplates::ARMS_SPRITE, {1.5f, 1.5f}, 1);
    arms->AddComponent<DummyArms>();
    sprite("Body", DummyTemplates::BODY_SPRITE, {DummyTemplates::BODY_WIDTH, DummyTemplates::BODY_HEIGHT}, 2);
    // The button component sits on the parent and reaches the arms only through this handle.
    dummy->AddComponent<DummyButton>()->ArmsGameObject = arms;
    return dummy;
}

// The key doubles as the object's name. LanguageOptionManager::UpdateValue passes the name of each
// label in its list to SetText after a language step, so a listed label that is renamed would lose
// its translation key.
LocalizedTextMesh* MakeLabel(const char* key, engine::Transform& parent, engine::Vec2 size,
                             engine::Vec2 position, int fontSize, bool bold, engine::Color color = L::TEXT) {
    return L::AddLocalizedText(*L::MakeRect(key, parent, size, position), fontSize, bold, color);
}

// A volume slider whose track, fill and handle are children of one rect. On the 960 wide plate the
// track runs from 130 - 260 = -130 to 130 + 260 = 390, and the 60 wide handle reaches 420 at full
// volume, still inside the rim at 480.
engine::Slider* MakeSlider(const char* name, engine::Transform& parent, float y) {
    // At full volume the handle's outer half stands past the track's end: the track stops short of
    // the plate's rim by more than that.
    engine::RectTransform* rect = L::MakeRect(name, parent, {520, 60}, {130, y});
    L::AddPanel(*rect, TRACK)->SetRaycastTarget(true);
    engine::RectTransform* fill = L::MakeRect("Fill", rect->transform(), {0, 0});
    L::AddPanel(*fill, GOOD);
    engine::RectTransform* handle = L::MakeRect("Handle", rect->transform(), {60, 30});
    // At either end half the handle stands beyond the track: it takes the press itself.
    L::AddPanel(*handle, L::HIGHLIGHT)->SetRaycastTarget(true);
    auto* slider = rect->gameObject().AddComponent<engine::Slider>();
    // The range is 0 to 1 because OptionsManager copies the value into the stored volume without
    // scaling it.
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(1.0f);
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    return slider;
}

// An on/off switch made of one image. It starts with the "on" sprite whatever the stored option
// says; OptionsManager::DrawSwitch later sets the true sprite and mirrors the image. At 200 wide
// around x = 330 it covers 230 to 430.
engine::Image* MakeSwitch(const char* name, engine::Transform& parent, float y,
                          std::function<void()> onClick) {
    engine::RectTransform* rect = L::MakeRect(name, parent, {200, 100}, {330, y});
    engine::Image* image = L::AddImage(*rect, OptionsManager::SWITCH_ON_SPRITE);
    image->SetRaycastTarget(true);
    rect->gameObject().AddComponent<MenuButton>()->onClick().AddListener(std::move(onClick));
    return image;
}

// Builds the options popup from two plates, the title and sound settings above, the games
// platform, language and OK button below, plus two covers for the sign-in. It returns the manager
// with its root already inactive.
OptionsManager* BuildOptionsPopup(engine::Transform& canvas) {
    engine::RectTransform* root = L::MakeStretched(HomeScenes::OPTIONS_POPUP, canvas);
    // The backdrop takes the taps meant for the screen under the popup.
    L::AddPanel(*root, BACKDROP)->SetRaycastTarget(true);
    engine::Transform& p = root->transform();
    // The halves nearly meet at the middle of the screen: this one spans y = 20 to 640, the lower
    // one -700 to 0.
    engine::RectTransform* top = L::MakeRect("TopImage", p, {960, 620}, {0, 330});
    engine::Image* topImage = L::AddImage(*top, HomeScenes::PLATE_SPRITE);
    topImage->SetPreserveAspect(false);
    // The plates take taps themselves, so a tap between two controls stops at the plate instead of
    // reaching the backdrop.
    topImage->SetRaycastTarget(true);
    engine::RectTransform* bottom = L::MakeRect("BottomImage", p, {960, 700}, {0, -350});
    engine::Image* bottomImage = L::AddImage(*bottom, HomeScenes::PLAIN_PLATE_SPRITE);
    bottomImage->SetPreserveAspect(false);
    bottomImage->SetRaycastTarget(true);

    // Added before the rows, since the switches and buttons below bind to this instance.
    auto* options = root->gameObject().AddComponent<OptionsManager>();
    std::vector<engine::Handle<LocalizedTextMesh>> labels;
    // Creates a label and also records it for retranslation. Text made by calling MakeLabel
    // directly stays out of the list unless it is pushed by hand.
    auto label = [&](const char* key, engine::Transform& parent, engine::Vec2 position, int size = 48,
                     bool bold = false, engine::Vec2 box = {420, 90}) {
        LocalizedTextMesh* text = MakeLabel(key, parent, box, position, size, bold, L::DARK_TEXT);
        labels.push_back(text);
        return text;
    };
    // A row's label spans what its switch leaves of the row, for the longer French names.
    constexpr engine::Vec2 ROW_LABEL{560, 90};
    // Centred at -140 and 560 wide, a row label ends at x = 140, which leaves 90 units before the
    // switch begins at 230.
    constexpr float ROW_LABEL_X = -140;
    engine::Transform& t = top->transform();
    // The letters' ink, not their line, centred on the plate's title strip.
    label("OptionsTitle", t, {0, 235}, 72, true)
        ->gameObject()
        .GetComponent<engine::RectTransform>()
        ->SetSizeDelta({800, 110});
    label("OptionsSfxVolume", t, {-250, 90});
    options->SfxVolumeSlider = MakeSlider("SfxVolumeSlider", t, 90);
    label("OptionsMusicVolume", t, {-250, -40});
    engine::Slider* music = MakeSlider("MusicVolumeSlider", t, -40);
    options->MusicVolumeSlider = music;
    // The listener holds a handle, not the raw pointer, so a call that comes after the manager is
    // gone does nothing. The new value is ignored because OnMusicVolumeChanged reads the slider
    // itself. The effects slider has no listener: its value is picked up when the options are
    // saved.
    music->onValueChanged().AddListener([handle = engine::Handle<OptionsManager>(options)](float) {
        if (OptionsManager* o = handle.Get())
            o->OnMusicVolumeChanged();
    });
    label("OptionsMenuMusic", t, {ROW_LABEL_X, -180}, 48, false, ROW_LABEL);
    options->MenuMusicSwitchImage =
        MakeSwitch("MenuMusicSwitch", t, -180, L::Bind(options, &OptionsManager::OnMenuMusicSwitchClicked));

    engine::Transform& b = bottom->transform();
    // In the upper part of the plain lower half. The alternative-store edition hides it (the
    // options manager does): the rows under it then move up by 95, centred on the half.
    const float lift = BuildConfig::IsAlternativeStoreVersion() ? 95.0f : 0.0f;
    // Label and switch share this row object so that the manager can hide both with a single
    // SetActive.
    engine::RectTransform* platformRow = L::MakeRect("GamesPlatformRow", b, {900, 120}, {0, 160});
    label("OptionsGamesPlatform", platformRow->transform(), {ROW_LABEL_X, 0}, 48, false, ROW_LABEL);
    options->MenuGamesPlatformSwitchImage =
        MakeSwitch("GamesPlatformSwitch", platformRow->transform(), 0,
                   L::Bind(options, &OptionsManager::OnGamesPlatformSwitchClicked));
    options->GamesPlatformGameObject = &platformRow->gameObject();

    // With the lift of 95 this row is centred at 85 and the OK button at -125. Together they fill
    // y = 195 down to -195, equal distances from the middle of the plate.
    engine::RectTransform* languageRow = L::MakeRect("LanguageRow", b, {900, 220}, {0, -10 + lift});
    engine::Transform& lr = languageRow->transform();
    label("OptionsLanguage", lr, {0, 60});
    auto* language = languageRow->gameObject().AddComponent<LanguageOptionManager>();
    // Kept out of the labels list on purpose: UpdateValue sets each listed label to its object's
    // name, which would overwrite the language name it has just written here.
    LocalizedTextMesh* value = MakeLabel("LanguageValue", lr, {420, 90}, {0, -50}, 52, true, L::FRAME);
    language->LanguageValue = value;
    MenuButton* previous =
        L::MakeButton("PreviousArrow", lr, {110, 110}, {-300, -50}, HomeScenes::ARROW_SPRITE, nullptr,
                      L::Bind(language, &LanguageOptionManager::OnPreviousArrowClicked));
    // Both arrows use the same sprite; a negative x scale mirrors this one so that it points the
    // other way.
    previous->transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    MenuButton* next = L::MakeButton("NextArrow", lr, {110, 110}, {300, -50}, HomeScenes::ARROW_SPRITE,
                                     nullptr, L::Bind(language, &LanguageOptionManager::OnNextArrowClicked));
    language->PreviousArrow = previous->gameObject().GetComponent<engine::Image>();
    language->NextArrow = next->gameObject().GetComponent<engine::Image>();

    MenuButton* ok = L::MakeButton("OkButton", b, {360, 140}, {0, -220 + lift}, HomeScenes::PLATE_SPRITE,
                                   "OptionsOkButton", L::Bind(options, &OptionsManager::OnOkButtonClicked));
    // MakeButton names the button's text child after its key, so the same key finds it here. The
    // two strings must change together.
    labels.push_back(ok->transform().Find("OptionsOkButton")->gameObject().GetComponent<LocalizedTextMesh>());

    // Shown while a sign-in runs.
    engine::RectTransform* loading = L::MakeStretched("LoadingOverlay", p);
    // The cover takes taps while the sign-in is pending, so no switch can be pressed again before
    // the answer. OnGamesPlatformSwitchClicked shows it and OnLogInDone hides it.
    L::AddPanel(*loading, BACKDROP)->SetRaycastTarget(true);
    loading->gameObject().SetActive(false);
    options->LoadingOverlayGameObject = &loading->gameObject();

    // Shown by OnLogInDone after repeated failed sign-ins. It stretches over the whole popup, so
    // its own OK button has to be pressed before the options can be used again.
    engine::RectTransform* dialog = L::MakeStretched("GamesPlatformUnavailableDialog", p);
    L::AddPanel(*dialog, BACKDROP)->SetRaycastTarget(true);
    engine::RectTransform* dialogPlate = L::MakeRect("Plate", dialog->transform(), {860, 560});
    L::AddImage(*dialogPlate, HomeScenes::PLAIN_PLATE_SPRITE)->SetPreserveAspect(false);
    labels.push_back(MakeLabel("OptionsGamesPlatformUnavailable", dialogPlate->transform(), {760, 300},
                               {0, 80}, 44, false, L::DARK_TEXT));
    MenuButton* dialogOk =
        L::MakeButton("DialogOkButton", dialogPlate->transform(), {300, 120}, {0, -170},
                      HomeScenes::PLATE_SPRITE, "OptionsUnavailableOkButton",
                      L::Bind(options, &OptionsManager::OnGamesPlatformUnavailableDialogClicked));
    labels.push_back(dialogOk->transform()
                         .Find("OptionsUnavailableOkButton")
                         ->gameObject()
                         .GetComponent<LocalizedTextMesh>());
    dialog->gameObject().SetActive(false);
    options->GamesPlatformUnavailableDialogGameObject = &dialog->gameObject();

    // The manager needs both plates to set their alpha threshold for taps in Init.
    options->TopImage = topImage;
    options->BottomImage = bottomImage;
    // This copies the list, so it has to come after the last push_back; a label added to the local
    // list later would keep its old language.
    language->Labels = labels;
    root->gameObject().SetActive(false);
    return options;
}

// Builds the version notice and returns its root, inactive. The view manager on the root is given
// the overlay and the three texts by handle. These texts join neither list of labels to
// retranslate.
engine::GameObject* BuildVersionUpdatePopup(engine::Transform& canvas) {
    engine::RectTransform* root = L::MakeStretched(HomeScenes::VERSION_UPDATE_POPUP, canvas);
    engine::RectTransform* overlay = L::MakeStretched("Overlay", root->transform());
    auto* image = overlay->gameObject().AddComponent<engine::Image>();
    image->SetColor(BACKDROP);
    overlay->gameObject().AddComponent<FastMenuButton>();
    overlay->gameObject().AddComponent<OverlayManager>();
    engine::RectTransform* plate = L::MakeRect("Plate", root->transform(), {900, 820});
    L::AddImage(*plate, HomeScenes::PLATE_SPRITE)->SetPreserveAspect(false);
    // One line of title in each language, its letters' ink centred on the plate's strip (303 up).
    LocalizedTextMesh* title =
        MakeLabel("Title", plate->transform(), {820, 100}, {0, 301}, 64, true, L::FRAME);
    // The three text boxes do not overlap: the title ends at y = 251, the description runs from
    // 195 to -205, and the version box starts at -280.
    LocalizedTextMesh* description =
        MakeLabel("Description", plate->transform(), {740, 400}, {0, -5}, 44, false, L::DARK_TEXT);
    // Made with AddText instead of AddLocalizedText: a version has no translation key.
    engine::RectTransform* versionRect = L::MakeRect("Version", plate->transform(), {600, 80}, {0, -320});
    L::AddText(*versionRect, 40, true, L::FRAME);
    auto* view = root->gameObject().AddComponent<VersionUpdateViewManager>();
    view->OverlayGameObject = &overlay->gameObject();
    view->TitleGameObject = &title->gameObject();
    view->DescriptionGameObject = &description->gameObject();
    view->VersionGameObject = &versionRect->gameObject();
    root->gameObject().SetActive(false);
    return &root->gameObject();
}

// Creates the menu music player unless one is alive already, so returning to the home screen does
// not start a second one.
void BuildMenuMusic() {
    // The first home of a run makes the player; it then stays across scenes and later copies go.
    if (BackgroundMusicManager::instance() != nullptr)
        return;
    engine::GameObject* music = engine::GameObject::Create("MenuMusic");
    music->SetTag(BackgroundMusicManager::OBJECT_TAG);
    auto* player = music->AddComponent<SingleSourceAudioManager>();
    // The source is handed over before the music manager is added, so the player is complete by
    // then.
    player->AudioSource = music->AddComponent<engine::AudioSource>();
    music->AddComponent<BackgroundMusicManager>();
}

// Assembles the scene. The scene argument goes unused, as objects are made through
// GameObject::Create.
void BuildHome(engine::Scene&) {
    BuildMenuMusic();
    engine::Camera* camera = L::AddCamera(L::SKY);
    engine::GameObject* background = engine::GameObject::Create("Background");
    auto* backgroundRenderer = background->AddComponent<engine::SpriteRenderer>();
    backgroundRenderer->SetSprite(HomeScenes::BACKGROUND_SPRITE);
    backgroundRenderer->SetSize({10.8f, 19.2f});
    // The lowest order in the scene: background -10, decor 1, dummy 1 and 2, canvas 10. A new
    // sprite needs an order between -10 and 10 to show over the background and under the buttons.
    backgroundRenderer->SetSortingOrder(-10);
    engine::GameObject* securityCamera =
        MakeDecorItem("SecurityCamera", HomeScenes::SECURITY_CAMERA_SPRITE, {1.8f, 1.2f}, {5.0f, 3.4f, 0.0f});
    engine::GameObject* streetLight =
        MakeDecorItem("StreetLight", HomeScenes::STREET_LIGHT_SPRITE, {1.4f, 4.2f}, {-6.0f, -6.4f, 0.0f});
    MakeDummyPicture();

    // Above the decor sprites.
    engine::Canvas* canvas = L::AddCanvas("Canvas", camera, 10);
    engine::Transform& c = canvas->transform();
    engine::GameObject* controllerObject = engine::GameObject::Create(HomeScenes::CONTROLLER);
    // Must exist before any button below, because L::Bind takes the pointer. Its handles stay
    // empty until the end of the function.
    auto* home = controllerObject->AddComponent<HomeManager>();

    // The title glides down from above the screen.
    engine::RectTransform* title = L::MakeRect("HomeTitle", c, {1000, 220}, {0, 700}, {0.5f, 0.85f});
    // The text starts at y = 700 from its anchor and glides to HomeManager::TITLE_TARGET_Y, -100,
    // a way of 800 canvas units.
    LocalizedTextMesh* titleText = L::AddLocalizedText(*title, 140, true, L::FRAME);
    home->localizedTexts.push_back(titleText);

    engine::GameObject* campaign =
        L::MakeArmButton(WidgetTemplates::ANIMATED_BUTTON, "CampaignButton", c, {1.0f, 0.55f},
                         {WidgetTemplates::SIDE_MOUNT_MARGIN, 0.0f}, "HomeCampaignButton",
                         L::Bind(home, &HomeManager::OnCampaignSelected));
    engine::GameObject* calibration =
        L::MakeArmButton(WidgetTemplates::BOTTOM_ANIMATED_BUTTON, "CalibrationButton", c, {0.5f, 0.0f},
                         {0.0f, -WidgetTemplates::VERTICAL_MOUNT_MARGIN}, "HomeCalibrationButton",
                         L::Bind(home, &HomeManager::OnCalibrationButtonClicked));
    // An arm button may come back null, so it is checked before its texts are searched. A null arm
    // is still passed on to HomeManager below.
    for (engine::GameObject* arm : {campaign, calibration})
        if (arm != nullptr)
            for (LocalizedTextMesh* text : arm->GetComponentsInChildren<LocalizedTextMesh>(true))
                home->localizedTexts.push_back(text);

    MenuButton* settings =
        L::MakeButton(HomeScenes::SETTINGS_BUTTON, c, {150, 150}, {-110, -110}, HomeScenes::SETTINGS_SPRITE,
                      nullptr, L::Bind(home, &HomeManager::OnSettingsButtonClicked));
    // Anchored to the top right corner, the offset of -110 counts from there: with half of 150
    // taken off, 35 units remain between button and screen edge.
    settings->gameObject().GetComponent<engine::RectTransform>()->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    MenuButton* credits =
        L::MakeButton(HomeScenes::CREDITS_BUTTON, c, {300, 110}, {190, -110}, HomeScenes::PLATE_SPRITE,
                      "HomeCreditsButton", L::Bind(home, &HomeManager::OnCreditsButtonClicked));
    // Anchored to the top left corner. The centre lies 190 to the right and half the width is 150,
    // so the left margin is 40.
    credits->gameObject().GetComponent<engine::RectTransform>()->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    home->localizedTexts.push_back(
        credits->transform().Find("HomeCreditsButton")->gameObject().GetComponent<LocalizedTextMesh>());

    OptionsManager* options = BuildOptionsPopup(c);
    engine::GameObject* notice = BuildVersionUpdatePopup(c);

    // HomeManager finds its parts only through these handles. A new part needs a handle filled
    // here, before the builder returns.
    home->TitleGameObject = &title->gameObject();
    home->CampaignButtonGameObject = campaign;
    home->CalibrationButtonGameObject = calibration;
    home->VersionUpdatePopupGameObject = notice;
    home->OptionsPopupGameObject = &options->gameObject();
    home->SecurityCameraGameObject = securityCamera;
    home->StreetLightGameObject = streetLight;
}

} // namespace

// Passes BuildHome as a function without calling it, so registering creates no objects. It has to
// run before the home scene is asked for by name.
void HomeScenes::Register() {
    engine::SceneRegistry::Instance().Register(SceneLoader::SCENE_HOME, BuildHome);
}

} // namespace game
