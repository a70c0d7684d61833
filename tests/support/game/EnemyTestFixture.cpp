/*
 * Sets the stage for enemy tests and records what enemies report. SetUp adds the systems to the
 * fixture's engine, then points the session lookup at the fixture's own session, so reports made
 * through that lookup land in its `controls` list in the order they arrive. Play then advances the
 * engine.
 */
#include "tests/support/game/EnemyTestFixture.h"

#include "app/GameBindings.h"
#include "enemies/base/EnemiesTemplates.h"
#include "engine/assets/Addressables.h"
#include "engine/audio/AudioEngine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenRunner.h"
#include "frame/services/SessionManagerProvider.h"
#include "tests/support/game/LevelCamera.h"

#include <memory>

namespace game::testing {

void EnemyReportsSession::OnEnemyControlledSuccessfully(const std::string& name, const std::string& version,
                                                        float) {
    controls.push_back("controlled " + name + " " + version);
}

void EnemyReportsSession::OnEnemyControlLost(const std::string& name, const std::string& version, float) {
    controls.push_back("lost " + name + " " + version);
}

void EnemyTestFixture::SetUp() {
    GameBindings::Install();
    engine.AddSystem(std::make_unique<engine::Addressables>());
    engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
    engine.AddSystem(std::make_unique<engine::TweenRunner>());
    engine.AddSystem(std::make_unique<engine::AudioEngine>());
    EnemiesTemplates::Register();
    // The lambda returns the member by reference, so a test reads the very session the game code
    // writes to.
    SessionManagerProvider::Instance().SetSessionManagerLookup(
        [this]() -> ISessionManager& { return session; });
    camera = LevelCamera::Add(&cameraObject);
}

void EnemyTestFixture::Play(float seconds) {
    // The count is rounded to the nearest frame: 0.5 s gives 30.
    for (int i = 0; i < static_cast<int>(seconds / FRAME + 0.5f); ++i)
        engine.Tick(FRAME);
}

} // namespace game::testing
