#include "frame/MenuButton.h"

#include "engine/assets/DataAssets.h"
#include "engine/audio/AudioEngine.h"
#include "rhythm/SoundFxData.h"

namespace game {

namespace {

std::shared_ptr<SoundFxData> LoadCopy(const char* name) {
    return std::make_shared<SoundFxData>(engine::DataAssets::Load<SoundFxData>(name));
}

} // namespace

void MenuButton::OnStart() {
    // The presses play from the event system's stage: the mixer must exist before then.
    engine::AudioEngine::Instance();
    buttonDownSoundFx = LoadCopy(BUTTON_DOWN_SOUND_FX);
    buttonUpSoundFx = LoadCopy(BUTTON_UP_SOUND_FX);
    buttonDownAndUpFx = LoadCopy(BUTTON_DOWN_AND_UP_SOUND_FX);
}

void MenuButton::OnPointerDown() {
    engine::Button::OnPointerDown();
    if (interactable())
        PlayDownSfx();
}

void MenuButton::OnPointerUp() {
    engine::Button::OnPointerUp();
    if (interactable())
        PlayUpSfx();
}

void MenuButton::PlayClickSfx() {
    PlaySoundFx(buttonDownAndUpFx);
}
void MenuButton::PlayDownSfx() {
    PlaySoundFx(buttonDownSoundFx);
}
void MenuButton::PlayUpSfx() {
    PlaySoundFx(buttonUpSoundFx);
}

void MenuButton::PlaySoundFx(const std::shared_ptr<SoundFxData>& soundFx) {
    // Nothing before the start step has loaded the sounds.
    if (soundFx)
        soundFx->Play();
}

} // namespace game
