#pragma once
// The loudspeaker the saboteur sets beside itself while it plays with the music.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Armature;
}

namespace game {

class SaboteurSoundSystemAnimation : public engine::Component {
public:
    static constexpr const char* ANIM_SOUND = "sound";
    static constexpr const char* SKELETON = "Saboteur/SoundSystem/enceinte_affect-music_";

    float Scale = 1.0f;

    void OnCreate() override;
    void Show(int orderInLayer);
    void Hide();
    bool IsShown() const;

private:
    engine::Handle<engine::Armature> armature;
};

} // namespace game
