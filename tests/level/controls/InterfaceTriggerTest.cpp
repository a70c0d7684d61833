// An enemy flying over a part of the heads-up display meets that part's trigger: the displays and
// the bottom frame fade while it is there, the pause button is off while it is there, and a canvas
// drawn without its camera keeps its triggers off.

#include "enemies/base/AbstractEnemy.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/widgets/FastMenuButton.h"
#include "level/controls/MachineInterfaceCollidingView.h"
#include "level/controls/MachineInterfaceViewManager.h"
#include "tests/level/controls/ControlsTestFixture.h"

namespace game::testing {
namespace {

/// The least an enemy needs to fly over the display.
class OverflyingEnemy : public AbstractEnemy {
public:
    // Handed out by IsAlive(), so a test can make the enemy count as dead while its object and
    // collider stay in the scene.
    bool alive = true;
    std::string TAG() const override { return "OverflyingEnemy"; }
    void OnFingerTap() override {}
    void OnWillBeDestroyed() override {}
    void OnEmpStarted() override {}
    void OnEmpFinished() override {}
    // Finds the circle that SetUp() puts on the same object; the enemy keeps no pointer of its own
    // to it.
    engine::Collider2D* GetCollider() override { return GetComponent<engine::Collider2D>(); }
    engine::Vec2 GetSize() override { return {0.6f, 0.6f}; }
    bool IsAlive() override { return alive; }
};

// Builds the controls and one enemy that the tests move about by hand. Each test starts with the
// enemy alive and parked at the world origin, and sends it to a part and back with FlyTo().
class InterfaceTriggerTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        controls = MakeControls();
        ASSERT_NE(controls, nullptr);
        // As the level scene does: the interface is drawn by the level camera.
        for (engine::Canvas* canvas : root->GetComponentsInChildren<engine::Canvas>(true))
            canvas->SetWorldCamera(camera);
        engine::GameObject* object = engine::GameObject::Create("Enemy");
        auto* circle = object->AddComponent<engine::CircleCollider2D>();
        // Half of the 0.6 that GetSize() reports, so the circle and the stated size agree.
        circle->SetRadius(0.3f);
        circle->SetIsTrigger(true);
        enemy = object->AddComponent<OverflyingEnemy>();
        // The origin is the resting place clear of the tested parts: the tests expect a count of 0
        // and an enabled pause button whenever the enemy is back here.
        FlyTo({0.0f, 0.0f});
    }

    // Sets the position in one jump, so nothing between the old and the new place is crossed, then
    // runs three ticks so that entering or leaving a trigger has taken effect before the caller
    // checks.
    void FlyTo(engine::Vec2 at) {
        enemy->transform().SetPosition({at.x, at.y, 0.0f});
        Tick(3);
    }
    static engine::Vec2 WorldCentreOf(engine::GameObject* part) {
        return part->GetComponent<engine::RectTransform>()->GetWorldRect().center();
    }
    // Reached through the interface object's manager, which has to be present on it; the result
    // may be null, which the coverage test checks before use.
    engine::GameObject* BottomFrame() const {
        auto* frame = controls->MachineInterfaceViewGameObject->GetComponent<MachineInterfaceViewManager>();
        return frame->BottomGameObject.Get();
    }

    InGameControlsManager* controls = nullptr;
    OverflyingEnemy* enemy = nullptr;
};

// Compares each part's collider bounds with its drawn rectangle, edge by edge, to 0.01. The
// flights in the other tests rely on this match, as they aim at the centre of the drawn rectangle
// and expect to land in the trigger.
TEST_F(InterfaceTriggerTest, TheTriggerCoversThePartWhereTheCameraDrawsIt) {
    for (engine::GameObject* part :
         {controls->MachineScoreViewGameObject.Get(), BottomFrame(), controls->PauseButtonGameObject.Get()}) {
        ASSERT_NE(part, nullptr);
        auto* box = part->GetComponent<engine::BoxCollider2D>();
        ASSERT_NE(box, nullptr) << part->name();
        EXPECT_TRUE(box->isActiveAndEnabled()) << part->name();
        const engine::Rect drawn = part->GetComponent<engine::RectTransform>()->GetWorldRect();
        const engine::Rect met = box->bounds();
        EXPECT_NEAR(met.x, drawn.x, 0.01f) << part->name();
        EXPECT_NEAR(met.y, drawn.y, 0.01f) << part->name();
        EXPECT_NEAR(met.width, drawn.width, 0.01f) << part->name();
        EXPECT_NEAR(met.height, drawn.height, 0.01f) << part->name();
        // World units: the whole screen is 19 units high.
        EXPECT_LT(met.height, 19.0f) << part->name();
    }
}

TEST_F(InterfaceTriggerTest, APartFadesWhileALivingEnemyIsOverIt) {
    for (engine::GameObject* part : {controls->MachineScoreViewGameObject.Get(), BottomFrame()}) {
        auto* view = part->GetComponent<MachineInterfaceCollidingView>();
        ASSERT_NE(view, nullptr) << part->name();
        FlyTo(WorldCentreOf(part));
        EXPECT_EQ(view->overlappingEnemiesCount(), 1) << part->name();
        // The count changes on entry but the opacity moves over time, so the fade gets 20 more
        // ticks to reach its end value.
        Tick(20);
        for (engine::Text* text : part->GetComponentsInChildren<engine::Text>())
            EXPECT_NEAR(text->color().a, MachineInterfaceCollidingView::OVERLAPPED_ALPHA, 1e-3f)
                << part->name();
        FlyTo({0.0f, 0.0f});
        EXPECT_EQ(view->overlappingEnemiesCount(), 0) << part->name();
    }

    // A dead enemy passing over leaves the part alone, and one that dies over it still counts out.
    auto* score = controls->MachineScoreViewGameObject->GetComponent<MachineInterfaceCollidingView>();
    // Set before the flight, because the enemy must already be dead when it enters the trigger.
    enemy->alive = false;
    FlyTo(WorldCentreOf(controls->MachineScoreViewGameObject.Get()));
    EXPECT_EQ(score->overlappingEnemiesCount(), 0);
    FlyTo({0.0f, 0.0f});
    // Revived only after it has left, so the next flight is a fresh entry by a living enemy and is
    // counted.
    enemy->alive = true;
    FlyTo(WorldCentreOf(controls->MachineScoreViewGameObject.Get()));
    ASSERT_EQ(score->overlappingEnemiesCount(), 1);
    // Dies and is switched off without moving away. The count must still drop from 1 to 0, so
    // leaving cannot depend on the enemy being alive, or the part would stay faded.
    enemy->alive = false;
    enemy->gameObject().SetActive(false);
    Tick(1);
    EXPECT_EQ(score->overlappingEnemiesCount(), 0);
}

TEST_F(InterfaceTriggerTest, ThePauseButtonIsOffWhileAnEnemyIsOverIt) {
    auto* button = controls->PauseButtonGameObject->GetComponent<FastMenuButton>();
    // Makes sure the button starts enabled; otherwise the check after the flight would pass
    // without the enemy having done anything.
    ASSERT_TRUE(button->enabled());
    FlyTo(WorldCentreOf(controls->PauseButtonGameObject.Get()));
    EXPECT_FALSE(button->enabled());
    FlyTo({0.0f, 0.0f});
    EXPECT_TRUE(button->enabled());
}

// Takes away the camera that SetUp() gave every canvas and expects the colliders themselves to be
// disabled after one tick. The enemy stays at the origin, so the change comes from the canvas
// alone.
TEST_F(InterfaceTriggerTest, WithoutItsCameraTheInterfaceKeepsItsTriggersOff) {
    for (engine::Canvas* canvas : root->GetComponentsInChildren<engine::Canvas>(true))
        canvas->SetWorldCamera(nullptr);
    Tick(1);
    EXPECT_FALSE(BottomFrame()->GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_FALSE(controls->PauseButtonGameObject->GetComponent<engine::BoxCollider2D>()->enabled());
}

} // namespace
} // namespace game::testing
