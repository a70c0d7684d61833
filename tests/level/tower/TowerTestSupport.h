#pragma once
// A headless tower: a fresh engine with tweens and audio (the shared test engine), the tower
// templates, and floor sprites of chosen pixel sizes written to a temporary folder searched before
// the shipped content.

#include "engine/assets/Resources.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenRunner.h"
#include "frame/records/FloorDescription.h"
#include "frame/records/PlayableConfig.h"
#include "frame/records/PlayableDescription.h"
#include "level/interfaces/ITowerManagerListener.h"
#include "level/tower/Floor.h"
#include "level/tower/TowerManager.h"
#include "level/tower/TowerTemplates.h"
#include "rhythm/sfx/SoundFXPoolManager.h"
#include "rhythm/sfx/SoundFxController.h"
#include "rhythm/sfx/SoundFxData.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/TestEngine.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace game::testing {

struct FloorBuiltCall {
    int floorCount = 0;
    engine::Vec3 lastFloorPosition;
    float newFloorHeight = 0.0f;
    bool newFloorForbidden = false;
};

struct RecordingTowerListener : ITowerManagerListener {
    void OnNewFloorBuilt(int floorCount, engine::Vec3 lastFloorPosition, float newFloorHeight,
                         bool newFloorForbidden) override {
        calls.push_back({floorCount, lastFloorPosition, newFloorHeight, newFloorForbidden});
    }
    std::vector<FloorBuiltCall> calls;
};

/// A floor of the test content: sprite "TowerTest/floor_WxH", the given offsets and number.
inline FloorDescription TestFloor(int number, int width, int height, int vertical = 0, int horizontal = 0) {
    FloorDescription d;
    d.Number = number;
    d.Filename = "TowerTest/floor_" + std::to_string(width) + "x" + std::to_string(height);
    d.Offset.Vertical = vertical;
    d.Offset.Horizontal = horizontal;
    return d;
}

/// A tower whose sounds a test can look at.
template <class T> struct SoundProbe : T {
    using T::feverEndedSoundFx;
    using T::feverStartedSoundFx;
    using T::newFloorSoundFx;
    using T::shieldIsHit;
};

class TowerTest : public ::testing::Test {
protected:
    static constexpr float GROUND = -6.5f;

    void SetUp() override {
        TowerTemplates::Register();
        std::filesystem::create_directories(contentRoot / "TowerTest");
        savedRoots = engine::Resources::Roots();
        std::vector<std::filesystem::path> roots{contentRoot};
        roots.insert(roots.end(), savedRoots.begin(), savedRoots.end());
        engine::Resources::SetRoots(roots);
    }

    void TearDown() override { engine::Resources::SetRoots(savedRoots); }

    /// Writes the sprites every description of the list needs ("TowerTest/floor_WxH").
    void WriteSprites(const std::vector<FloorDescription>& floors) {
        for (const FloorDescription& floor : floors) {
            const std::string name = floor.Filename.substr(floor.Filename.find('/') + 1);
            const std::string size = name.substr(name.find('_') + 1);
            const std::string w = size.substr(0, size.find('x'));
            const std::string h = size.substr(size.find('x') + 1);
            std::ofstream out(contentRoot / "TowerTest" / (name + ".svg"));
            out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
                << "\" viewBox=\"0 0 " << w << " " << h << "\"><rect width=\"" << w << "\" height=\"" << h
                << "\" fill=\"#E9C46A\"/></svg>\n";
        }
    }

    PlayableConfig Config(const std::vector<FloorDescription>& floors) {
        WriteSprites(floors);
        PlayableConfig config;
        auto description = std::make_shared<PlayableDescription>();
        description->TowerDescription.GroundPosition = {0.0f, GROUND};
        description->TowerDescription.Floors = floors;
        config.PlayableDescription = description;
        return config;
    }

    /// A tower object at x `x` with the component T, initialised on the floors and listened to.
    template <class T> T* MakeTower(const std::vector<FloorDescription>& floors, float x = 0.0f) {
        engine::GameObject* object = engine::GameObject::Create("Tower");
        object->transform().SetPosition({x, 3.0f, 0.0f});
        T* tower = object->AddComponent<T>();
        tower->Init(Config(floors), GROUND, 100);
        tower->SetListener(&listener);
        return tower;
    }

    void Seconds(float seconds) { run.Tick(static_cast<int>(seconds * 60.0f + 0.5f)); }

    static float Alpha(engine::GameObject* object) {
        return object->GetComponent<engine::SpriteRenderer>()->color().a;
    }
    static float Alpha(Floor* floor) { return floor->GetSpriteRenderer()->color().a; }

    /// Sound controllers handed out by the pool and not given back.
    static size_t SoundsInUse() { return SoundFXPoolManager::Instance().UsedCount(); }

    /// Whether the sound asset is playing its clip now.
    static bool IsPlaying(const std::shared_ptr<SoundFxData>& sound, const char* clip) {
        SoundFxController* c = sound != nullptr ? sound->controller() : nullptr;
        return c != nullptr && c->GetAudioSource()->isPlaying() && c->PlayedClip() == clip;
    }

    TestEngine run{{.tweens = true, .audio = true}};
    engine::Engine& engine = *run;
    engine::AudioEngine* audio = run.audio;
    RecordingTowerListener listener;
    TempDataFolder folder{"tower", TempDataFolder::Kind::Plain};
    std::filesystem::path contentRoot = folder.root();
    std::vector<std::filesystem::path> savedRoots;
};

} // namespace game::testing
