#pragma once
// The menu music: a component on the object tagged "BackgroundMusic", kept across scene loads, that
// plays the looping "Menus/menu-master" on the one-source player of its object as the screens ask
// and the options allow. The first one made is kept for the run; later copies remove themselves.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "rhythm/music/SingleSourceAudioManager.h"

namespace game {

class GameOptionsData;

class BackgroundMusicManager : public engine::Component {
public:
    static constexpr const char* TAG = "BackgroundMusicManager";
    static constexpr const char* OBJECT_TAG = "BackgroundMusic";
    static constexpr const char* MENU_MUSIC = "Menus/menu-master";

    enum class SupposedState { PLAYING = 0, STOPPED = 1 };

    /// The kept menu-music component of this run, or null.
    static BackgroundMusicManager* instance();

    void OnCreate() override;

    /// Loads the track if needed and plays it when the screens asked for it; stops it (forced) when
    /// the option is off. Called when the player switches the menu music.
    void LoadAndPlayIfEnabled();
    /// What the screens want; plays unless the option is off or the music already plays.
    void PlayMusic();
    /// Stops with the player's one-second fade. A forced stop keeps the supposed state.
    void StopMusic(bool force);
    void OnMusicVolumeChanged();

    SupposedState GetSupposedState() const { return supposedState; }
    bool IsMusicLoaded() const { return isMusicLoaded; }
    SingleSourceAudioManager* GetAudioManager() const { return audioManager.Get(); }

private:
    void LoadMusicIfNeeded();

    engine::Handle<SingleSourceAudioManager> audioManager;
    GameOptionsData* gameOptionsData = nullptr;
    SupposedState supposedState = SupposedState::STOPPED;
    bool isMusicLoaded = false;
};

} // namespace game
