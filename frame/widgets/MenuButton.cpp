#include "frame/widgets/MenuButton.h"

#include "engine/assets/DataAssets.h"
#include "engine/audio/AudioEngine.h"
#include "frame/sound/FrameSounds.h"
#include "frame/sound/ISoundCue.h"

namespace game {

void MenuButton::OnStart() {
    // The presses play from the event system's stage: the mixer must exist before then.
    engine::AudioEngine::Instance();
    buttonDownSoundFx = FrameSounds::Instance().Load(BUTTON_DOWN_SOUND_FX);
    buttonUpSoundFx = FrameSounds::Instance().Load(BUTTON_UP_SOUND_FX);
    buttonDownAndUpFx = FrameSounds::Instance().Load(BUTTON_DOWN_AND_UP_SOUND_FX);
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

void MenuButton::PlaySoundFx(const std::shared_ptr<ISoundCue>& soundFx) {
    // Nothing before the start step has loaded the sounds.
    if (soundFx)
        soundFx->Play();
}

} // namespace game
