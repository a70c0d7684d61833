/*
 * Exercises the menu music from loading to scene changes. A small registered scene builds one
 * tagged object holding an audio source, its player and the manager; the tests open it, step
 * frames by hand and then compare what was asked for (the supposed state) with what really happens
 * (playing, volume, sample position, recorded output). The options are written straight into the
 * loaded asset, and a test that changes them midway calls the manager afterwards so that it acts
 * on them.
 */
#include "rhythm/music/BackgroundMusicManager.h"

#include "RhythmTestSupport.h"
#include "engine/assets/DataAssets.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "frame/saves/GameOptionsData.h"
#include "frame/scenes/SceneLoader.h"
#include "rhythm/music/SingleSourceAudioManager.h"

namespace game {
namespace {

using namespace rhythmtest;

void BuildMenuScene(engine::Scene&) {
    engine::GameObject* go = engine::GameObject::Create("MenuMusic");
    go->SetTag(BackgroundMusicManager::OBJECT_TAG);
    auto* source = go->AddComponent<engine::AudioSource>();
    auto* player = go->AddComponent<SingleSourceAudioManager>();
    player->AudioSource = source;
    // Added last, so the source and the player that points at it are already on the object when
    // the manager joins them.
    go->AddComponent<BackgroundMusicManager>();
}

class BackgroundMusicManagerTest : public RhythmTest {
protected:
    void SetUp() override {
        RhythmTest::SetUp();
        engine::SceneRegistry::Instance().Register("MenuMusicScene", BuildMenuScene);
        // This scene is empty, so any sound heard in it comes from an object that outlived the
        // menu scene.
        engine::SceneRegistry::Instance().Register("MenuMusicOtherScene", [](engine::Scene&) {});
        // A steady menu track of our own, searched before the shipped one.
        WriteTrack(BackgroundMusicManager::MENU_MUSIC, std::vector<float>(4 * kRate, 0.25f));
    }
    // Gives a reference, so a test's write changes the loaded options themselves and not a copy.
    GameOptionsData& Options() { return engine::DataAssets::Load<GameOptionsData>(GameOptionsData::NAME); }
    BackgroundMusicManager* Open() {
        engine->scenes().LoadSceneNow("MenuMusicScene");
        Frames(1);
        return BackgroundMusicManager::instance();
    }
    static engine::AudioSource* Source(BackgroundMusicManager* m) {
        return m->GetAudioManager()->GetAudioSource();
    }
};

TEST_F(BackgroundMusicManagerTest, CreationKeepsTheObjectAndOnlyLoads) {
    BackgroundMusicManager* m = Open();
    ASSERT_NE(m, nullptr);
    // The object was built in the menu scene but now belongs to the persistent one, which is what
    // lets it outlive a scene change.
    EXPECT_EQ(m->gameObject().scene(), &engine->scenes().PersistentScene());
    EXPECT_TRUE(m->IsMusicLoaded());
    EXPECT_EQ(m->GetSupposedState(), BackgroundMusicManager::SupposedState::STOPPED);
    Frames(10);
    EXPECT_FALSE(m->GetAudioManager()->IsPlaying());
    EXPECT_TRUE(Source(m)->loop());
}

TEST_F(BackgroundMusicManagerTest, PlayMusicLoopsTheTrackAndDoesNotRestartIt) {
    Options().MusicVolume = 0.5f;
    BackgroundMusicManager* m = Open();
    m->PlayMusic();
    Frames(3);
    ASSERT_TRUE(m->GetAudioManager()->IsPlaying());
    EXPECT_FLOAT_EQ(Source(m)->volume(), 0.5f);
    const int before = Source(m)->timeSamples();
    m->PlayMusic();
    Frames(1);
    // One frame further than before, so the second call left the position alone; a restart would
    // have put it back near the start of the track.
    EXPECT_EQ(Source(m)->timeSamples(), before + kFrameSamples);
    Frames(60 * 5); // past the 4 s track: it loops
    EXPECT_TRUE(m->GetAudioManager()->IsPlaying());
    Options().MusicVolume = 0.3f;
    m->OnMusicVolumeChanged();
    EXPECT_FLOAT_EQ(Source(m)->volume(), 0.3f);
}

TEST_F(BackgroundMusicManagerTest, TheOptionGatesTheMusicAndAForcedStopKeepsWhatTheScreensAsked) {
    Options().IsMenuMusicEnabled = false;
    BackgroundMusicManager* m = Open();
    EXPECT_FALSE(m->IsMusicLoaded());
    m->PlayMusic();
    Frames(5);
    // The request is remembered although the option keeps the music silent. The later calls to
    // LoadAndPlayIfEnabled rely on this, as no screen calls PlayMusic again.
    EXPECT_EQ(m->GetSupposedState(), BackgroundMusicManager::SupposedState::PLAYING);
    EXPECT_FALSE(m->GetAudioManager()->IsPlaying());

    Options().IsMenuMusicEnabled = true; // the player switches it on
    m->LoadAndPlayIfEnabled();
    Frames(3);
    EXPECT_TRUE(m->GetAudioManager()->IsPlaying());

    Options().IsMenuMusicEnabled = false; // and off again: a forced stop with the fade
    m->LoadAndPlayIfEnabled();
    // The fade is bracketed: after 30 frames the source still plays, and after 30 + 35 = 65 it has
    // stopped.
    Frames(30);
    EXPECT_TRUE(m->GetAudioManager()->IsPlaying());
    Frames(35);
    EXPECT_FALSE(m->GetAudioManager()->IsPlaying());
    EXPECT_EQ(m->GetSupposedState(), BackgroundMusicManager::SupposedState::PLAYING);

    Options().IsMenuMusicEnabled = true; // on again: the music comes back
    m->LoadAndPlayIfEnabled();
    Frames(3);
    EXPECT_TRUE(m->GetAudioManager()->IsPlaying());
}

TEST_F(BackgroundMusicManagerTest, StopWhileTheOptionIsOffOnlyChangesTheSupposedState) {
    BackgroundMusicManager* m = Open();
    m->PlayMusic();
    Frames(3);
    Options().IsMenuMusicEnabled = false;
    m->StopMusic(false);
    EXPECT_EQ(m->GetSupposedState(), BackgroundMusicManager::SupposedState::STOPPED);
    // Longer than the 65 frames within which a faded stop ends in the test above, so a stop that
    // had got through would show by now.
    Frames(90);
    // The music was not touched: still playing at full volume.
    EXPECT_TRUE(m->GetAudioManager()->IsPlaying());
    EXPECT_FLOAT_EQ(Source(m)->volume(), Options().MusicVolume);
}

TEST_F(BackgroundMusicManagerTest, TheMenuMusicKeepsPlayingAcrossSceneChanges) {
    BackgroundMusicManager* m = Open();
    m->PlayMusic();
    Frames(10);
    const int before = Source(m)->timeSamples();
    SceneLoader::Instance().LoadScene("MenuMusicOtherScene");
    Frames(1); // the switch happens at the end of this frame
    // Emptied after the frame of the switch, so the recording holds just the five frames that
    // follow it.
    recorded.clear();
    Frames(5);
    EXPECT_EQ(BackgroundMusicManager::instance(), m);
    EXPECT_TRUE(m->GetAudioManager()->IsPlaying());
    // One frame for the switch and five after it: the position moved on by 6 frames, with none
    // lost or repeated.
    EXPECT_EQ(Source(m)->timeSamples(), before + 6 * kFrameSamples);
    // The first recorded sample already carries sound, so there is no gap after the switch.
    EXPECT_EQ(FirstNonZero(), 0);
    EXPECT_FLOAT_EQ(Out(RecordedFrames() - 1), 0.25f);

    // Back to the scene that holds the menu-music object: its copy removes itself.
    SceneLoader::Instance().LoadScene("MenuMusicScene");
    Frames(2);
    EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag(BackgroundMusicManager::OBJECT_TAG).size(), 1u);
    EXPECT_EQ(engine::GameObject::FindWithTag(BackgroundMusicManager::OBJECT_TAG), &m->gameObject());
    EXPECT_EQ(BackgroundMusicManager::instance(), m);
    // The two frames spent returning bring the total to 6 + 2 = 8, so the arriving copy did not
    // disturb the position of the first.
    EXPECT_EQ(Source(m)->timeSamples(), before + 8 * kFrameSamples);
    recorded.clear();
    Frames(1);
    EXPECT_FLOAT_EQ(Out(0), 0.25f); // one track, not two on top of each other
}

} // namespace
} // namespace game
