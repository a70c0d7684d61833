#include "frame/MenuButton.h"

#include "engine/assets/DataAssets.h"
#include "engine/audio/AudioEngine.h"
#include "rhythm/SoundFxData.h"

namespace game {

namespace {} // namespace

void MenuButton::OnStart() {
    // The presses play from the event system's stage: the mixer must exist before then.
    engine::AudioEngine::Instance();
    buttonDownSoundFx = SoundFxData::LoadCopy(BUTTON_DOWN_SOUND_FX);
    buttonUpSoundFx = SoundFxData::LoadCopy(BUTTON_UP_SOUND_FX);
    buttonDownAndUpFx = SoundFxData::LoadCopy(BUTTON_DOWN_AND_UP_SOUND_FX);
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
