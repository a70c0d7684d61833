/*
 * Sets up engine, templates, camera and site in the order they depend on each other, and keeps
 * what the site sends back. Constructing SiteFixture starts the engine and registers the
 * templates; MakeSite then instantiates the site, hands it the session and runs Init with the
 * recording listener, and MakeStartedSite goes on to show the site and start play. After that a
 * test advances time in fixed frames and reads the listener, the session or the points holder. The
 * points holder and the main camera holder are shared instances outside the fixture, unlike the
 * listener and the session, which are new for each test.
 */
#pragma once
// A headless construction site built from the real templates ("ConstructionSite", "Scaffolding",
// "Worker", "Floor", "TowerShield"), a level configuration made in code, and listeners that record
// what the site reports upward.

#include "engine/assets/Templates.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenRunner.h"
#include "frame/cameras/MainCameraHolder.h"
#include "frame/services/SilentSessionManager.h"
#include "frame/touch/TouchTemplates.h"
#include "level/ConstructionPointsHolder.h"
#include "level/scaffolding/ScaffoldingTemplates.h"
#include "level/site/ConstructionSiteManager.h"
#include "level/site/ILearningConstructionSiteManagerListener.h"
#include "level/site/SiteTemplates.h"
#include "level/tower/TowerTemplates.h"
#include "level/workers/WorkerTemplates.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace game::testing {

// TickSeconds converts seconds with the same 60 frames a second, so the two have to change
// together.
constexpr float FRAME = 1.0f / 60.0f;
// Divides evenly by 2 and by 3. Tests count on that for shares of 120 and 80 that add up to a
// floor exactly.
constexpr int REQUIRED_POINTS = 240;
constexpr int SHIELD_MAX = 100;
// The camera shows world y from -9.5 to 9.5, so the ground lies 3 units above the bottom edge.
constexpr float GROUND_Y = -6.5f;

// Rounds to the nearest whole frame: 5 seconds is 300 ticks. Without the added half, a product
// that lands just under a whole number in float would lose a frame. A time shorter than half a
// frame ticks nothing.
inline void TickSeconds(engine::Engine& engine, float seconds) {
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i)
        engine.Tick(FRAME);
}

/// A level of three floors (the first level's art), 240 points a floor, 8-beat steps of two
/// measures at 96 beats per minute, no enemies.
inline PlayableConfig MakeLevelConfig(bool playIndefinitely = false, int floors = 3) {
    auto description = std::make_shared<PlayableDescription>();
    description->CodeName = "SiteTest";
    description->TowerDescription.GroundPosition.X = 0.0f;
    description->TowerDescription.GroundPosition.Y = GROUND_Y;
    // Floor numbers and file names count from 1 while the loop counts from 0, so three floors use
    // floor_1 to floor_3.
    for (int i = 0; i < floors; ++i) {
        FloorDescription floor;
        floor.Number = i + 1;
        floor.Filename = "Towers/Level_01/floor_" + std::to_string(i + 1);
        // Pixels by which a floor overlaps the one beneath it. The ground floor has none below, so
        // its offset is 0; at 100 pixels a unit, 12 pixels lower the others by 0.12.
        floor.Offset.Vertical = i == 0 ? 0 : 12;
        description->TowerDescription.Floors.push_back(floor);
    }
    description->RhythmConfig.MeasureDurationInBeats = 4;
    description->RhythmConfig.BeatsPerMinute = 96;
    // Eight beats at 96 a minute last 5 seconds, which is the time to tick for one whole step.
    description->RhythmConfig.NumberOfBeatsInStep = 8;
    description->RhythmConfig.NumberOfSteps = 16;
    description->PlayIndefinitely = playIndefinitely;
    auto gameplay = std::make_shared<GamePlayConfig>();
    gameplay->ConstructionConfiguration.RequiredPointsToBuildAFloor = REQUIRED_POINTS;
    PlayableConfig config;
    config.PlayableDescription = description;
    config.GamePlayConfig = gameplay;
    return config;
}

/// Every report of the site, by name, with the numbers that matter.
struct RecordingSiteListener : ILearningConstructionSiteManagerListener {
    // Names from all the overrides in order of arrival, so a test can check the order between
    // different kinds of report, which the separate value lists below can't show.
    std::vector<std::string> calls;
    // This and the lists below hold only values. Clearing calls leaves them as they are, so they
    // still contain what Init reported.
    std::vector<int> floorsBuilt;
    std::vector<int> removedScorePoints;
    std::vector<int> stolenScorePoints;
    std::vector<int> increasedScorePoints;
    std::vector<float> solidityHarmed;
    std::vector<int> overheat;

    void OnOverheatShouldDecrease(int points) override {
        calls.push_back("OnOverheatShouldDecrease");
        // Stored negative, so a decrease of 5 is kept as -5 and the sum of the list is the net
        // change.
        overheat.push_back(-points);
    }
    void OnOverheatShouldIncrease(int points) override {
        calls.push_back("OnOverheatShouldIncrease");
        overheat.push_back(points);
    }
    void OnVolumeShouldGoDown() override { calls.push_back("OnVolumeShouldGoDown"); }
    void OnVolumeShouldGoUp() override { calls.push_back("OnVolumeShouldGoUp"); }
    void OnWorkerTap(Worker*) override { calls.push_back("OnWorkerTap"); }
    void OnNewFloorBuilt(int floorNumber) override {
        calls.push_back("OnNewFloorBuilt");
        floorsBuilt.push_back(floorNumber);
    }
    void OnConstructionFeverModeEnd() override { calls.push_back("OnConstructionFeverModeEnd"); }
    void OnEnemyShouldRemoveScorePoints(int lostPoints, engine::Vec2) override {
        calls.push_back("OnEnemyShouldRemoveScorePoints");
        removedScorePoints.push_back(lostPoints);
    }
    void OnEnemyShouldStealScorePoints(AbstractThief*, int lostPoints) override {
        calls.push_back("OnEnemyShouldStealScorePoints");
        stolenScorePoints.push_back(lostPoints);
    }
    void OnScoreShouldBeIncreased(int points) override {
        calls.push_back("OnScoreShouldBeIncreased");
        increasedScorePoints.push_back(points);
    }
    void OnSolidityHarmed(float percentage) override {
        calls.push_back("OnSolidityHarmed");
        solidityHarmed.push_back(percentage);
    }
    // The effect and the number are dropped: a test can count sound requests but not tell which
    // sound was asked for.
    void OnSoundEffectRequested(SoundEffect, float) override { calls.push_back("OnSoundEffectRequested"); }
    void OnSaboteurRanAway() override { calls.push_back("OnSaboteurRanAway"); }
    void OnSaboteurDying(engine::Vec2) override { calls.push_back("OnSaboteurDying"); }
    void OnEnemyTrainingSuccess() override { calls.push_back("OnEnemyTrainingSuccess"); }
    void OnEnemyStillNotKilled() override { calls.push_back("OnEnemyStillNotKilled"); }
    void OnEnemyTrainingFailure() override { calls.push_back("OnEnemyTrainingFailure"); }
};

/// Keeps the lost-points statistics the site reports; the rest is not the site's business.
struct RecordingSession : SilentSessionManager {
    // One entry per report, not a running total, so a loss reported twice is visible as two
    // entries.
    std::vector<int> lostConstructionPoints;

    void KeepLostConstructionPointsStats(int points) override { lostConstructionPoints.push_back(points); }
};

// Has to run before MakeSite, which looks the site's template up by name.
inline void RegisterSiteTemplates() {
    TouchTemplates::Register();
    TowerTemplates::Register();
    ScaffoldingTemplates::Register();
    WorkerTemplates::Register();
    SiteTemplates::Register();
}

/// An engine with the systems a level's site runs on (the shared test engine), and the site
/// instantiated from its template.
class SiteFixture {
public:
    // The members are constructed before this body runs, so the engine already exists when the
    // renderer is added. Ownership of the renderer passes to the engine; the default null leaves
    // the engine without an extra one.
    explicit SiteFixture(std::unique_ptr<engine::EngineSystem> renderer = nullptr) {
        if (renderer != nullptr)
            engine.AddSystem(std::move(renderer));
        RegisterSiteTemplates();
        // The level's camera: orthographic size 9.5, centred on the tower.
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(9.5f);
        // The holder is shared by the whole process, so each new fixture points it at its own
        // camera.
        MainCameraHolder::Instance().SetMainCamera(camera);
    }

    /// Instantiates "ConstructionSite" and initialises it for `config`.
    ConstructionSiteManager* MakeSite(const PlayableConfig& config = MakeLevelConfig()) {
        const engine::Template* site = engine::Templates::Instance().Find(SiteTemplates::CONSTRUCTION_SITE);
        EXPECT_NE(site, nullptr);
        // The EXPECT above records the failure without ending the test, so the null return lets
        // the caller stop with its own ASSERT.
        if (site == nullptr)
            return nullptr;
        root = engine::Instantiate(*site);
        ConstructionSiteManager* manager = root->GetComponent<ConstructionSiteManager>();
        // Set before Init, so that the session is already in place for anything Init does with it.
        manager->SetSessionManager(&session);
        manager->Init(config, false, SHIELD_MAX, Difficulty::Easy, &listener);
        return manager;
    }

    /// Init, then what the level does when play starts.
    ConstructionSiteManager* MakeStartedSite(const PlayableConfig& config = MakeLevelConfig()) {
        ConstructionSiteManager* site = MakeSite(config);
        if (site == nullptr)
            return nullptr;
        // Shown first and started second. The single tick afterwards means a test begins one frame
        // into play.
        site->ShowScaffoldingAndWorkers();
        site->StartConstruction();
        engine.Tick(FRAME);
        return site;
    }

    ConstructionPointsHolder& Holder() { return ConstructionPointsHolder::Instance(); }

    // First, so that it outlives the scene objects below.
    TestEngine run{{.physics = true, .tweens = true, .audio = true}};
    // Bound to the engine that run owns. Members are initialised in the order they are declared,
    // so this has to stay below run.
    engine::Engine& engine = *run;
    engine::Camera* camera = nullptr;
    // Null until a site is made. A second MakeSite in one test replaces this pointer but doesn't
    // destroy the earlier site.
    engine::GameObject* root = nullptr;
    RecordingSiteListener listener;
    RecordingSession session;
};

// Keeps the fixture's default arguments, so no renderer is passed in. A suite that needs one
// derives from SiteFixture itself and passes it to the constructor.
class SiteTest : public ::testing::Test, public SiteFixture {};

} // namespace game::testing
