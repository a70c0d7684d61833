// ParallaxItem: flat items following the level camera's rides by their share of the move.

#include "level/decor/ParallaxItem.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweener.h"
#include "tests/level/decor/DecorTestSupport.h"

namespace game::decor_testing {
namespace {

constexpr const char* SPRITE = "Decor/OldHarbour/far";

class ParallaxItemTest : public DecorTest {
protected:
    void SetUp() override {
        DecorTest::SetUp();
        Start(engine::AddressablesCatalog{});
    }

    /// A flat item with parallax, built and started.
    engine::GameObject* Item(float x, float y, float speed) {
        nlohmann::json json = {{"decors",
                                {{{"imageName", SPRITE},
                                  {"position", {{"x", x}, {"y", y}}},
                                  {"scale", 1},
                                  {"parallaxSpeed", speed}}}}};
        DecorBuilder::Instance().BuildDecor(Describe(json), backgroundObject, true);
        engine::GameObject* item = &backgroundObject->transform().children().back()->gameObject();
        Tick(); // starts: registers with the camera
        return item;
    }

    static float Y(engine::GameObject* item) { return item->transform().position().y; }
};

TEST_F(ParallaxItemTest, AnItemFollowsItsShareOfTheCameraRideAllTheWay) {
    const float speeds[] = {0.0f, 0.35f, 1.0f};
    for (float speed : speeds) {
        SCOPED_TRACE(speed);
        engine::GameObject* item = Item(1.5f, -3.0f, speed);
        const float cameraStart = CameraY();
        RideTo(cameraStart + 4.0f);
        // Same duration and ease as the camera's move: the item keeps its share at every frame.
        for (int frame = 0; frame < 70 && levelCamera->IsWaiting(); ++frame) {
            Tick();
            EXPECT_NEAR(Y(item) - (-3.0f), speed * (CameraY() - cameraStart), 1e-4f) << "frame " << frame;
            EXPECT_FLOAT_EQ(item->transform().position().x, 1.5f);
        }
        EXPECT_NEAR(CameraY(), cameraStart + 4.0f, 1e-4f);
        EXPECT_NEAR(Y(item), -3.0f + speed * 4.0f, 1e-4f);
        EXPECT_NEAR(item->GetComponent<ParallaxItem>()->TargetPosition().y, -3.0f + speed * 4.0f, 1e-4f);
    }
}

TEST_F(ParallaxItemTest, ARideDownPastTheBuiltHeightBringsTheItemBackExactlyWhereItWasBuilt) {
    engine::GameObject* lagging = Item(-2.0f, 1.0f, 0.5f);
    engine::GameObject* riding = Item(2.0f, 0.25f, 1.0f);
    RideTo(CameraY() + 6.0f);
    TickSeconds(1.2f);
    ASSERT_NEAR(Y(lagging), 4.0f, 1e-4f);
    ASSERT_NEAR(Y(riding), 6.25f, 1e-4f);

    levelCamera->MoveDownSlowly(); // down to -1, below where the camera started
    TickSeconds(4.0f);
    EXPECT_NEAR(CameraY(), -1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Y(lagging), 1.0f);
    EXPECT_FLOAT_EQ(Y(riding), 0.25f);
    EXPECT_FLOAT_EQ(lagging->transform().position().x, -2.0f);

    // A later ride up starts from the built height, not from below it.
    RideTo(1.0f);
    TickSeconds(1.2f);
    EXPECT_NEAR(Y(riding), 0.25f + 2.0f, 1e-4f);
}

TEST_F(ParallaxItemTest, ANewRideDuringARunningOneTakesOverAndEndsAtTheNewTarget) {
    engine::GameObject* item = Item(0.0f, 0.0f, 1.0f);
    auto* parallax = item->GetComponent<ParallaxItem>();
    parallax->OnCameraMoving(4.0f, 13.5f, 1.0f, engine::Ease::Linear);
    TickSeconds(0.5f);
    // A shorter move back: the first move must not go on and leave the item at its old target.
    parallax->OnCameraMoving(-3.0f, 10.5f, 0.2f, engine::Ease::Linear);
    TickSeconds(1.0f);
    EXPECT_NEAR(Y(item), 1.0f, 1e-4f);
}

TEST_F(ParallaxItemTest, ADestroyedItemLeavesTheCameraWhichGoesOnTellingTheOthers) {
    engine::GameObject* gone = Item(0.0f, 0.0f, 1.0f);
    engine::GameObject* kept = Item(1.0f, 0.0f, 1.0f);
    engine::Destroy(gone);
    Tick();
    RideTo(CameraY() + 2.0f);
    TickSeconds(1.2f);
    EXPECT_NEAR(Y(kept), 2.0f, 1e-3f);
}

TEST_F(ParallaxItemTest, WithoutALevelCameraTheItemSaysSoAndStaysPut) {
    engine::Destroy(cameraObject);
    Tick();
    MainCameraHolder::Instance().SetMainCamera(nullptr);
    engine::GameObject* item = Item(0.0f, 2.0f, 1.0f);
    EXPECT_EQ(LinesContaining("No level camera"), 1) << AllLines();
    TickSeconds(0.5f);
    EXPECT_FLOAT_EQ(Y(item), 2.0f);
}

} // namespace
} // namespace game::decor_testing
