#pragma once
// Controller of the disclaimer: loads the settings file (options and language), translates its
// hints (headphones, Bluetooth, loading), fades them in, preloads the calibration scene
// ("LatencyInputScene" in the research edition) and hands over to it 2.5 s later.

#include "engine/core/AsyncOperation.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "frame/scenes/SceneBase.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

class LocalizationManager;
class LocalizedText;
class PersistenceManager;

class DisclaimerManager : public SceneBase {
public:
    static constexpr const char* TAG = "DisclaimerManager";
    static constexpr float FADE_DURATION = 0.5f;
    static constexpr float STAY_DURATION = 2.0f;

    /// Set in the scene.
    engine::Handle<engine::Image> HeadphonesImage;
    engine::Handle<engine::Image> BluetoothImage;
    engine::Handle<engine::Image> LoadImage;
    engine::Handle<engine::Text> HeadphonesText;
    engine::Handle<engine::Text> BluetoothText;
    engine::Handle<engine::Text> LoadText;
    std::vector<engine::Handle<LocalizedText>> localizedTexts;

    DisclaimerManager();
    void OnStart() override;
    bool HasDoor() override { return false; }
    void OnBackPressed() override;

    /// The scene the disclaimer hands over to: the edition's calibration scene.
    static std::string NextSceneName();

    const std::shared_ptr<engine::AsyncOperation>& loadingOperation() const { return loadingOperation_; }

private:
    engine::Routine Show();
    engine::Routine HideAndContinue();
    void Fade(bool in);

    std::shared_ptr<engine::AsyncOperation> loadingOperation_;
    LocalizationManager* localizationManager = nullptr;
    PersistenceManager& persistenceManager;
};

} // namespace game
