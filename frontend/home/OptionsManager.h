#pragma once
// The options popup of the home screen: effect and music volumes, the menu music and games-platform
// switches and (through LanguageOptionManager) the language. The OK button, or the back key,
// closes the popup and saves the options into the settings file.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "frame/text/SystemLanguage.h"

namespace engine {
class GameObject;
class Image;
class Slider;
} // namespace engine

namespace game {

class AbstractGamesPlatformManager;
class GameOptionsData;
class IOptionsManagerListener;
class LocalizationManager;
class PersistenceManager;

class OptionsManager : public engine::Component {
public:
    static constexpr const char* TAG = "OptionsManager";

    /// Taps on the halves' parts more transparent than this pass through.
    static constexpr float ALPHA_HIT_THRESHOLD = 0.5f;
    /// The switch's two looks, each drawn with its knob on the right: on shows a green track; off,
    /// drawn mirrored, a grey one with the knob on the left.
    static constexpr const char* SWITCH_ON_SPRITE = "UI/Home/Switch";
    static constexpr const char* SWITCH_OFF_SPRITE = "UI/Home/SwitchOff";

    /// Set in the scene: the popup's two halves.
    engine::Handle<engine::Image> TopImage;
    engine::Handle<engine::Image> BottomImage;
    engine::Handle<engine::GameObject> LoadingOverlayGameObject;
    engine::Handle<engine::GameObject> GamesPlatformUnavailableDialogGameObject;
    engine::Handle<engine::Slider> SfxVolumeSlider;
    engine::Handle<engine::Slider> MusicVolumeSlider;
    engine::Handle<engine::Image> MenuMusicSwitchImage;
    engine::Handle<engine::Image> MenuGamesPlatformSwitchImage;
    engine::Handle<engine::GameObject> GamesPlatformGameObject;

    bool IsMenuMusicEnabled = false;
    bool IsGamesPlatformEnabled = false;
    IOptionsManagerListener* Listener = nullptr;

    OptionsManager();
    /// The first showing fills the view from the options record; later ones show it as it was.
    void OnEnable() override;

    void OnMenuMusicSwitchClicked();
    void OnGamesPlatformSwitchClicked();
    void OnGamesPlatformUnavailableDialogClicked();
    void OnMusicVolumeChanged();
    void OnOkButtonClicked();
    void SaveOptions();

    bool isShowingUnavailableDialog() const { return showingUnavailableDialog; }
    SystemLanguage initialLanguage() const { return initialLanguage_; }

private:
    void Init();
    void OnLogInDone(bool success);
    /// Mirrored horizontally when off.
    static void DrawSwitch(engine::Image* image, bool on);

    bool initialized = false;
    bool showingUnavailableDialog = false;
    GameOptionsData* gameOptionsData = nullptr;
    SystemLanguage initialLanguage_ = SystemLanguage::Unknown;
    LocalizationManager* localizationManager = nullptr;
    PersistenceManager& persistenceManager;
    AbstractGamesPlatformManager& gamesPlatformManager;
};

} // namespace game
