#pragma once
// Music players on a fresh object (music and click sources on the player's own object), a listener
// that counts its calls, and a DSP clock the test can set.

#include "RhythmTestSupport.h"
#include "engine/assets/DataAssets.h"
#include "frame/saves/GameOptionsData.h"
#include "rhythm/music/DoubleSourceAudioManager.h"
#include "rhythm/music/IAudioManagerListener.h"
#include "rhythm/music/SingleSourceAudioManager.h"

#include <functional>
#include <vector>

namespace rhythmtest {

struct CountingListener : game::IAudioManagerListener {
    int seconds = 0;
    int finished = 0;
    int started = 0;
    std::vector<float> secondsAt; // music clock at each second
    std::function<void()> onStarted;
    game::AudioManager* player = nullptr;

    void OnMusicTimeSecondElapsed() override {
        ++seconds;
        if (player != nullptr)
            secondsAt.push_back(player->GetElapsedTime());
    }
    void OnMusicFinished() override { ++finished; }
    void OnMusicStarted() override {
        ++started;
        if (onStarted)
            onStarted();
    }
};

class MusicPlayerTest : public RhythmTest {
protected:
    game::DoubleSourceAudioManager* MakeDoublePlayer() {
        engine::GameObject* go = engine::GameObject::Create("Music");
        auto* player = go->AddComponent<game::DoubleSourceAudioManager>();
        player->MainAudioSource = go->AddComponent<engine::AudioSource>();
        player->SecondaryAudioSource = go->AddComponent<engine::AudioSource>();
        listener.player = player;
        return player;
    }
    game::SingleSourceAudioManager* MakeSinglePlayer() {
        engine::GameObject* go = engine::GameObject::Create("Jingles");
        auto* player = go->AddComponent<game::SingleSourceAudioManager>();
        player->AudioSource = go->AddComponent<engine::AudioSource>();
        listener.player = player;
        return player;
    }
    /// A track of `seconds` at a steady 0.25 (loud enough to see, below the limiter).
    std::string SteadyTrack(const std::string& name, double seconds, int rate = kRate) {
        WriteTrack(name, std::vector<float>(static_cast<size_t>(std::llround(seconds * rate)), 0.25f), rate);
        return name;
    }
    game::GameOptionsData& Options() {
        return engine::DataAssets::Load<game::GameOptionsData>(game::GameOptionsData::NAME);
    }

    CountingListener listener;
    double fakeDsp = 0.0;
    std::function<double()> FakeDsp() {
        return [this] { return fakeDsp; };
    }
};

} // namespace rhythmtest
