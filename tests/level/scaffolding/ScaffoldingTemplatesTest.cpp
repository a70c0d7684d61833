/*
 * Exercises the scaffolding object supplied by the fixture: how its parts are wired, which sprites
 * it refers to, how its gauge and fever burst behave over simulated time, and how it looks when
 * drawn. The later tests share one order: Init, then StartConstruction, then points or fever, then
 * Seconds to let the animations play out. Points are given twice, once to the
 * ConstructionPointsHolder singleton and once to the scaffolding, because the test stands in for
 * the caller that keeps the two in step.
 */
#include "level/scaffolding/ScaffoldingTemplates.h"

#include "ScaffoldingFixture.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "level/gauges/FillableGauge.h"
#include "level/scaffolding/FeverScaffoldingFx.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

using testing::ScaffoldingTest;

TEST_F(ScaffoldingTest, TheTemplateIsTheTaggedStaticColliderTheEnemiesLookFor) {
    EXPECT_EQ(root->tag(), "Scaffolding");
    EXPECT_EQ(root->layer(), engine::LayerMask::NameToLayer("Scaffolding"));
    auto* collider = root->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->size(), (engine::Vec2{ScaffoldingTemplates::WIDTH, ScaffoldingTemplates::HEIGHT}));
    ASSERT_NE(root->GetComponent<engine::Rigidbody2D>(), nullptr);
    EXPECT_EQ(root->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::RigidbodyType2D::Static);
    EXPECT_FLOAT_EQ(scaffolding->GetHeight(), ScaffoldingTemplates::HEIGHT);
}

// The two effects and the two gauges are compared by pointer, so a template that wired one object
// into both slots fails here even though neither slot is null.
TEST_F(ScaffoldingTest, EveryPartIsWiredAndEveryFaceIsItsOwn) {
    for (auto* field : {&scaffolding->StructureGameObject, &scaffolding->StructureHaloGameObject,
                        &scaffolding->FeedbackGameObject, &scaffolding->SmokeFxGameObject,
                        &scaffolding->ProjectilsFxGameObject})
        EXPECT_TRUE(*field);
    EXPECT_NE(scaffolding->GetSmokeFx(), nullptr);
    EXPECT_NE(scaffolding->GetProjectilsFx(), nullptr);
    EXPECT_NE(scaffolding->GetSmokeFx(), scaffolding->GetProjectilsFx());
    // A set drops duplicates, so seven entries remain only if all seven faces differ; two faces
    // sharing a sprite would give six.
    const std::set<std::string> faces{scaffolding->MissPerformanceFeedbackSprite,
                                      scaffolding->BadPerformanceFeedbackSprite,
                                      scaffolding->GoodPerformanceFeedbackSprite,
                                      scaffolding->GreatPerformanceFeedbackSprite,
                                      scaffolding->PerfectPerformanceFeedbackSprite,
                                      scaffolding->NormalFeedbackSprite,
                                      scaffolding->DamagesFeedbackSprite};
    EXPECT_EQ(faces.size(), 7u);
    EXPECT_EQ(faces.count(""), 0u);

    ScaffoldingGaugeManager* gauges = scaffolding->ScaffoldingGaugeManager.Get();
    ASSERT_NE(gauges, nullptr);
    ASSERT_NE(gauges->GetFloorConstructionPointsGauge(), nullptr);
    ASSERT_NE(gauges->GetShieldProtectionPointsGauge(), nullptr);
    EXPECT_NE(gauges->GetFloorConstructionPointsGauge(), gauges->GetShieldProtectionPointsGauge());
    ASSERT_TRUE(gauges->FeverGameObject);
    EXPECT_NE(gauges->FeverGameObject->GetComponent<FeverScaffoldingFx>(), nullptr);
}

// Gathers sprite names from renderers, particle effects, face fields and fever frames, then asks
// Resources to resolve each one. Faces and frames are added by hand because they are swapped in at
// run time and need not sit on a renderer now.
TEST_F(ScaffoldingTest, EverySpriteTheTemplateDrawsIsShippedContent) {
    std::vector<std::string> sprites;
    for (auto* renderer : root->GetComponentsInChildren<engine::SpriteRenderer>(true))
        if (!renderer->sprite().empty())
            sprites.push_back(renderer->sprite());
    for (auto* fx : root->GetComponentsInChildren<engine::ParticleSystem>(true))
        sprites.push_back(fx->settings().sprite);
    for (const std::string* face :
         {&scaffolding->MissPerformanceFeedbackSprite, &scaffolding->BadPerformanceFeedbackSprite,
          &scaffolding->GoodPerformanceFeedbackSprite, &scaffolding->GreatPerformanceFeedbackSprite,
          &scaffolding->PerfectPerformanceFeedbackSprite, &scaffolding->NormalFeedbackSprite,
          &scaffolding->DamagesFeedbackSprite})
        sprites.push_back(*face);
    // Frames count from 1 and are padded to two digits, so the first name ends in "01".
    for (int i = 1; i <= ScaffoldingTemplates::FEVER_FRAME_COUNT; ++i) {
        char frame[8];
        std::snprintf(frame, sizeof frame, "%02d", i);
        sprites.push_back(std::string(ScaffoldingTemplates::FEVER_FRAME_PREFIX) + frame);
    }
    // A lower bound on the list keeps the loop below from passing simply because little or nothing
    // was collected.
    EXPECT_GE(sprites.size(), 20u);
    for (const std::string& sprite : sprites)
        EXPECT_TRUE(engine::Resources::ResolveSprite(sprite).has_value()) << sprite;
}

TEST_F(ScaffoldingTest, TheTemplateGaugeFillsAFloorAndAsksForIt) {
    scaffolding->Init(-6.5f, true, &listener);
    scaffolding->StartConstruction();
    ScaffoldingGaugeManager* gauges = scaffolding->ScaffoldingGaugeManager.Get();
    EXPECT_TRUE(gauges->FloorConstructionGaugeContainerGameObject->activeInHierarchy());
    EXPECT_FALSE(gauges->ShieldProtectionPointsGaugeContainerGameObject->activeInHierarchy());
    FillableGauge* floor = gauges->GetFloorConstructionPointsGauge();
    engine::GameObject* won = floor->WonPointsGaugeGameObject.Get();
    ASSERT_NE(won, nullptr);
    // The fill is shown through the horizontal scale, so an empty gauge has a won bar of zero
    // width.
    EXPECT_FLOAT_EQ(won->transform().localScale().x, 0.0f);

    int floorsAsked = 0;
    // The holder is fed before the scaffolding, with the same amount; the scaffolding then
    // animates its gauge and runs the callback only if the gauge fills.
    ConstructionPointsHolder::Instance().AddPoints(50);
    scaffolding->AddPoints(50, [&] { ++floorsAsked; });
    Seconds(2.0f);
    // Half of the gauge is filled: 50 of 100 points gives 0.5 * 4.9 = 2.45, where 4.9 is the scale
    // of a full bar.
    EXPECT_NEAR(won->transform().localScale().x, 0.5f * 4.9f, 1e-3f);
    EXPECT_EQ(floorsAsked, 0);
    ConstructionPointsHolder::Instance().AddPoints(50);
    // This brings the total to 100, so the gauge fills and the counter reaches 1. The callback
    // passed with the first 50 points stays uncalled.
    scaffolding->AddPoints(50, [&] { ++floorsAsked; });
    Seconds(2.0f);
    EXPECT_EQ(floorsAsked, 1);
}

TEST_F(ScaffoldingTest, FeverModeShowsTheBurstOnceAndHidesItWhenItEnds) {
    scaffolding->Init(-6.5f, true, &listener);
    scaffolding->StartConstruction();
    engine::GameObject* fever = scaffolding->ScaffoldingGaugeManager->FeverGameObject.Get();
    ASSERT_NE(fever, nullptr);
    EXPECT_FALSE(fever->activeSelf());
    auto* animator = fever->GetComponent<engine::Animator>();
    auto* sprite = fever->GetComponent<engine::SpriteRenderer>();

    // A second round proves that the burst can start again after it has hidden its sprite and
    // switched off its own animator.
    for (int round = 0; round < 2; ++round) {
        scaffolding->EnableFeverMode();
        EXPECT_TRUE(fever->activeInHierarchy()) << round;
        EXPECT_TRUE(animator->IsInState(FeverScaffoldingFx::FX)) << round;
        EXPECT_TRUE(sprite->enabled()) << round;
        // No time has passed since fever was enabled, so the burst must be back on its first frame
        // at once, not on the last frame of the previous round.
        EXPECT_NE(sprite->sprite().find("fever_scaffolding_01"), std::string::npos) << sprite->sprite();
        Seconds(0.3f);
        EXPECT_TRUE(sprite->enabled()) << round;
        // Together with the 0.3 s above this makes 0.8 s, so the burst has to end somewhere
        // between those two moments.
        Seconds(0.5f);
        EXPECT_FALSE(sprite->enabled()) << "hidden at the end of the burst, round " << round;
        EXPECT_FALSE(animator->enabled()) << round;
        scaffolding->DisableFeverMode();
        EXPECT_FALSE(fever->activeSelf()) << round;
    }
}

TEST_F(ScaffoldingTest, TheScaffoldingDrawsItsStructureFaceAndGauge) {
    engine::test::TempDir dir;
    auto* renderer =
        engine.AddSystem(std::make_unique<engine::Renderer>(engine::RendererSettings{true, 540, 960, ""}));
    scaffolding->Init(-6.5f, true, &listener);
    // Done after Init, which is given a position of its own; with the root at the origin, the
    // sample points below are offsets from the scaffolding.
    root->transform().SetPosition({0.0f, 0.0f, 0.0f});
    scaffolding->StartConstruction();
    ConstructionPointsHolder::Instance().AddPoints(80);
    scaffolding->AddPoints(80, {});
    Seconds(2.0f);

    const std::string file = dir.File("scaffolding.png");
    // The request comes before the tick because the picture is written while that frame is
    // rendered; the file can be read only afterwards.
    renderer->RequestScreenshot(file);
    engine.Tick(FRAME);
    engine::test::Picture shot(file);
    ASSERT_TRUE(shot.ok());
    // 960 pixels over 19 units: about 50.5 pixels per unit, the origin at (270, 480).
    const float ppu = 960.0f / 19.0f;
    // Turns world units into pixels, cutting off the fraction: (-1, 0.74) becomes 270 - 50.5 = 219
    // and 480 + 37.4 = 517. A larger y gives a larger row.
    auto at = [&](float x, float y) {
        return shot.At(static_cast<int>(270.0f + x * ppu), static_cast<int>(480.0f + y * ppu));
    };
    EXPECT_TRUE(at(-1.0f, 0.74f).Near(0xE9, 0xC4, 0x6A)) << "the top deck's wood";
    // One matching point out of two is enough, so a detail drawn over one of them does not fail
    // the test.
    EXPECT_TRUE(at(0.0f, 0.12f).Near(0xED, 0xF2, 0xF4, 30) || at(0.2f, 0.12f).Near(0xED, 0xF2, 0xF4, 30))
        << "the normal face";
    // The two samples lie on either side of the bar's end, so a bar that is empty or completely
    // full fails one of them.
    EXPECT_TRUE(at(-1.5f, -0.58f).Near(55, 207, 0)) << "the won bar at 80 %";
    EXPECT_FALSE(at(2.3f, -0.58f).Near(55, 207, 0)) << "the empty fifth of the gauge";
}

} // namespace
} // namespace game
