/*
 * Keeps one menu-music component for the run and drives its player from two inputs: the state the
 * screens last asked for and the menu-music option. The wish is stored even while the option is
 * off, so PlayMusic and StopMusic can be called at such times and LoadAndPlayIfEnabled applies the
 * wish later. OnCreate fetches the options and the player; a request made before it is only
 * recorded, then acted on at its end.
 */
#include "rhythm/music/BackgroundMusicManager.h"

#include "engine/assets/DataAssets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "frame/saves/GameOptionsData.h"
#include "rhythm/music/SingleSourceAudioManager.h"

namespace game {

namespace {
struct KeptMenuMusic {
    engine::Handle<BackgroundMusicManager> instance;
};
} // namespace

BackgroundMusicManager* BackgroundMusicManager::instance() {
    return engine::Engine::Current().Local<KeptMenuMusic>().instance.Get();
}

void BackgroundMusicManager::OnCreate() {
    auto& kept = engine::Engine::Current().Local<KeptMenuMusic>();
    if (kept.instance && kept.instance.Get() != this) {
        // Out of the tag search at once, so the screens never find this copy before it is gone.
        gameObject().SetActive(false);
        engine::Destroy(&gameObject());
        return;
    }
    kept.instance = this;
    engine::DontDestroyOnLoad(&gameObject());
    gameOptionsData = &engine::DataAssets::Load<GameOptionsData>(GameOptionsData::NAME);
    audioManager = GetComponent<SingleSourceAudioManager>();
    LoadAndPlayIfEnabled();
}

void BackgroundMusicManager::LoadAndPlayIfEnabled() {
    if (gameOptionsData == nullptr)
        return;
    if (gameOptionsData->IsMenuMusicEnabled) {
        LoadMusicIfNeeded();
        if (supposedState == SupposedState::PLAYING)
            PlayMusic();
    } else if (supposedState == SupposedState::PLAYING) {
        // Forced, so the wish stays PLAYING and switching the option back on restarts the music.
        StopMusic(true);
    }
}

void BackgroundMusicManager::PlayMusic() {
    supposedState = SupposedState::PLAYING;
    if (gameOptionsData == nullptr || !gameOptionsData->IsMenuMusicEnabled)
        return;
    LoadMusicIfNeeded();
    SingleSourceAudioManager* player = audioManager.Get();
    // A screen that asks again while the track plays must not restart it.
    if (player != nullptr && !player->IsPlaying())
        player->StartRoutine(player->LoadPrepareAndStartMusic(true));
}

void BackgroundMusicManager::StopMusic(bool force) {
    if (!force)
        supposedState = SupposedState::STOPPED;
    if (gameOptionsData == nullptr)
        return;
    // The forced case has to pass with the option off, because LoadAndPlayIfEnabled calls it right
    // after finding it off.
    if (gameOptionsData->IsMenuMusicEnabled || force)
        if (SingleSourceAudioManager* player = audioManager.Get())
            player->Stop(true);
}

void BackgroundMusicManager::OnMusicVolumeChanged() {
    SingleSourceAudioManager* player = audioManager.Get();
    if (player == nullptr || gameOptionsData == nullptr)
        return;
    if (engine::AudioSource* source = player->GetAudioSource())
        source->SetVolume(gameOptionsData->MusicVolume);
}

// Callers must have checked gameOptionsData, which is read below without a null test.
void BackgroundMusicManager::LoadMusicIfNeeded() {
    if (isMusicLoaded)
        return;
    isMusicLoaded = true;
    SingleSourceAudioManager* player = audioManager.Get();
    if (player == nullptr)
        return;
    player->Init(MENU_MUSIC);
    if (engine::AudioSource* source = player->GetAudioSource()) {
        source->SetLoop(true);
        source->SetVolume(gameOptionsData->MusicVolume);
    }
}

} // namespace game
