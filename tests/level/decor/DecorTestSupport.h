#pragma once
// A fresh engine for the decor tests (the shared engine fixture): tweens, addressables (the shipped
// catalogue, or one of the test's own), a level camera (MainCamera, size 9.5 at the origin, held as the main
// camera), the scene's background object with its Background component, and the log kept for inspection. A
// headless renderer on demand for bounds and screenshots.

#include "engine/assets/Addressables.h"
#include "engine/assets/AddressablesCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenRunner.h"
#include "frame/cameras/AbstractTargetToFollow.h"
#include "frame/cameras/MainCamera.h"
#include "frame/cameras/MainCameraHolder.h"
#include "frame/core/DebugUtils.h"
#include "frame/records/PlayableDescription.h"
#include "level/decor/Background.h"
#include "level/decor/DecorBuilder.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/game/LevelCamera.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace game::decor_testing {

inline constexpr float FRAME = 1.0f / 60.0f;

using LoggedLine = testing::LogLine;

/// Something the level camera can follow, put where a test wants it.
class FollowPoint : public AbstractTargetToFollow {
public:
    void Place(engine::Vec3 position) { SetTargetPositionForFollower(position); }
};

class DecorTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1080, 1920);
        engine::Screen::ResetSafeArea();
        DebugUtils::SetDebugEnabled(false);
        EngineFixture::SetUp();
    }

    void TearDown() override {
        EngineFixture::TearDown();
        engine::Screen::SetSize(1080, 1920);
        engine::Screen::ResetSafeArea();
    }

    /// The systems, the camera and the background; call once from the test's set-up. Without a
    /// catalogue the shipped one is read.
    void Start(std::optional<engine::AddressablesCatalog> catalog = std::nullopt, bool withRenderer = false) {
        if (withRenderer)
            AddRenderer();
        addressables = engine->AddSystem(catalog ? std::make_unique<engine::Addressables>(std::move(*catalog))
                                                 : std::make_unique<engine::Addressables>());
        tweens = engine->AddSystem(std::make_unique<engine::TweenRunner>());

        camera = testing::LevelCamera::Add(&cameraObject);
        levelCamera = cameraObject->AddComponent<MainCamera>();

        backgroundObject = engine::GameObject::Create("Background");
        background = backgroundObject->AddComponent<Background>();
        Tick(); // the camera starts (and takes its first breath)
        levelCamera->StopBreathingAnimation();
    }

    bool TickUntil(const std::function<bool()>& done, int maxFrames = 10) {
        for (int i = 0; i < maxFrames && !done(); ++i)
            Tick();
        return done();
    }

    static PlayableDescription Describe(const nlohmann::json& json) {
        PlayableDescription description;
        description.FromJson(json);
        return description;
    }

    /// The camera rides to a follow point at that height (a 1 s move, telling the decor).
    void RideTo(float y) {
        if (followPoint == nullptr)
            followPoint = engine::GameObject::Create("FollowPoint")->AddComponent<FollowPoint>();
        followPoint->Place({0.0f, y, 0.0f});
        levelCamera->ChangeTarget(followPoint);
        levelCamera->FollowTarget();
    }

    float CameraY() const { return cameraObject->transform().position().y; }

    int LinesAtLeast(engine::LogLevel level) const { return logs.Count(level); }
    std::string AllLines() const { return logs.Text(); }
    int LinesContaining(const std::string& part) const { return logs.Count(part); }

    testing::LogCapture logs;
    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    MainCamera* levelCamera = nullptr;
    FollowPoint* followPoint = nullptr;
    engine::GameObject* backgroundObject = nullptr;
    Background* background = nullptr;
};

} // namespace game::decor_testing
