#pragma once
// The game's interface button: the toolkit's button with a sound when the finger goes down on it
// and one when it comes up again (only while interactable).

#include "engine/ui/Button.h"

#include <memory>
#include <string>

namespace game {

class ISoundCue;

class MenuButton : public engine::Button {
public:
    static constexpr const char* BUTTON_DOWN_SOUND_FX = "FX/Scripted/MenuButtonDown";
    static constexpr const char* BUTTON_UP_SOUND_FX = "FX/Scripted/MenuButtonUp";
    static constexpr const char* BUTTON_DOWN_AND_UP_SOUND_FX = "FX/Scripted/MenuButtonDownAndUp";

    /// Takes its own copies of the three sound-effect assets.
    void OnStart() override;
    /// The toolkit's handling, then the down sound when interactable.
    void OnPointerDown() override;
    /// The toolkit's handling, then the up sound when interactable.
    void OnPointerUp() override;

    /// The down-and-up sound (buttons whose content binds it).
    void PlayClickSfx();
    void PlayDownSfx();
    void PlayUpSfx();

private:
    static void PlaySoundFx(const std::shared_ptr<ISoundCue>& soundFx);

    std::shared_ptr<ISoundCue> buttonDownSoundFx;
    std::shared_ptr<ISoundCue> buttonUpSoundFx;
    std::shared_ptr<ISoundCue> buttonDownAndUpFx;
};

} // namespace game
