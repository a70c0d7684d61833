#pragma once
// The stage of the enemy kinds' tests: an engine with physics, tweens, audio and the addressable
// pools, the game's bindings, the shared enemy templates, the level's camera, and a session that
// keeps each enemy report as "controlled Thief Mk1" or "lost Thief Mk1".

#include "engine/core/Engine.h"
#include "frame/services/SilentSessionManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine {
class Camera;
class GameObject;
} // namespace engine

namespace game::testing {

struct EnemyReportsSession : SilentSessionManager {
    std::vector<std::string> controls;
    void OnEnemyControlledSuccessfully(const std::string& name, const std::string& version, float) override;
    void OnEnemyControlLost(const std::string& name, const std::string& version, float) override;
};

class EnemyTestFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override;
    /// Ticks whole frames of FRAME for about `seconds`.
    void Play(float seconds);

    engine::Engine engine;
    EnemyReportsSession session;
    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
};

} // namespace game::testing
