/*
 * Checks how a group of smoke effects is drawn at random and faded in on a staggered schedule.
 * Build makes the group switched off; enabling it makes the draw, which Drawn() reports, and Play
 * then moves time on. The tests compare the indices visible at chosen moments with the ones whose
 * delay has passed, and disabling must hide them again.
 */
#include "enemies/saboteur/SaboteurSmokes.h"

#include "enemies/base/EnemiesTemplates.h"
#include "enemies/effects/EnemySmokeFx.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/game/EnemyTestFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace game {
namespace {

// Both conditions are needed: an enabled renderer with the animator in another state does not
// count as smoke, nor does a playing animation with its renderer off.
bool IsShown(const EnemySmokeFx* smoke) {
    return smoke->GetComponent<engine::SpriteRenderer>()->enabled() &&
           smoke->GetComponent<engine::Animator>()->IsInState(EnemySmokeFx::FX_STATE);
}

std::set<int> ShownIndices(const SaboteurSmokes& smokes) {
    std::set<int> shown;
    for (size_t i = 0; i < smokes.enemySmokeEffects.size(); ++i)
        if (IsShown(smokes.enemySmokeEffects[i].Get()))
            shown.insert(static_cast<int>(i));
    return shown;
}

class SaboteurSmokesTest : public testing::EnemyTestFixture {
protected:
    SaboteurSmokes* Build(int count) {
        engine.BeginConstruction();
        engine::GameObject* object = engine::GameObject::Create("Smokes");
        auto* smokes = object->AddComponent<SaboteurSmokes>();
        for (int i = 0; i < count; ++i)
            smokes->enemySmokeEffects.emplace_back(
                EnemiesTemplates::BuildSmoke(*object, {0.1f * static_cast<float>(i), 0.0f}, 10)
                    ->GetComponent<EnemySmokeFx>());
        // Switched off before construction ends, so the SetEnabled(true) in each test is a real
        // change from off to on.
        smokes->SetEnabled(false);
        engine.EndConstruction();
        return smokes;
    }
};

TEST_F(SaboteurSmokesTest, UpToFourDifferentSmokesFadeInOneAfterAnotherAndAllHideWhenDisabled) {
    for (int count = 0; count <= 6; ++count) {
        for (uint64_t seed : {1u, 7u, 42u}) {
            SCOPED_TRACE(::testing::Message() << count << " smokes, seed " << seed);
            engine::Random::Instance().InitState(seed);
            SaboteurSmokes* smokes = Build(count);
            smokes->SetEnabled(true);
            const std::vector<int> drawn = smokes->Drawn();
            // Two smokes give two draws; six are capped at SHOWN_COUNT.
            const size_t expected = static_cast<size_t>(std::min(count, SaboteurSmokes::SHOWN_COUNT));
            ASSERT_EQ(drawn.size(), expected);
            EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), expected) << "no smoke twice";
            for (int index : drawn) {
                EXPECT_GE(index, 0);
                EXPECT_LT(index, count);
            }
            // The fourth drawn comes first, the first drawn last; a smoke never drawn never shows.
            float elapsed = 0.0f;
            // These are times since enabling, while Play takes a duration: the first steps are 0.1
            // s, then 0.2 s, then 0.3 s.
            for (float at : {0.1f, 0.3f, 0.6f, 0.75f, 0.95f}) {
                Play(at - elapsed);
                elapsed = at;
                std::set<int> due;
                // Delays belong to the place in the draw, not to the smoke's index: if drawn[0] is
                // 5, smoke 5 waits FADE_IN_DELAYS[0].
                for (size_t i = 0; i < drawn.size(); ++i)
                    if (SaboteurSmokes::FADE_IN_DELAYS[i] < at)
                        due.insert(drawn[i]);
                EXPECT_EQ(ShownIndices(*smokes), due) << "at " << at << " s";
            }
            Play(1.0f);
            for (int index : drawn)
                EXPECT_FLOAT_EQ(smokes->enemySmokeEffects[static_cast<size_t>(index)]
                                    ->GetComponent<engine::SpriteRenderer>()
                                    ->color()
                                    .a,
                                1.0f);

            smokes->SetEnabled(false);
            EXPECT_TRUE(ShownIndices(*smokes).empty());
            for (const auto& smoke : smokes->enemySmokeEffects)
                EXPECT_FLOAT_EQ(smoke->GetComponent<engine::SpriteRenderer>()->color().a, 0.0f);
            // Each round removes its group and runs a frame before the next one is built.
            engine::Destroy(&smokes->gameObject());
            Play(FRAME);
        }
    }
}

TEST_F(SaboteurSmokesTest, DisabledBeforeTheirTurnTheLateSmokesNeverShow) {
    engine::Random::Instance().InitState(3);
    SaboteurSmokes* smokes = Build(6);
    smokes->SetEnabled(true);
    Play(0.3f);
    EXPECT_EQ(ShownIndices(*smokes).size(), 1u);
    smokes->SetEnabled(false);
    // This carries the clock to 1.3 s, past the last moment checked in the test above, so a
    // fade-in still pending would have shown itself.
    Play(1.0f);
    EXPECT_TRUE(ShownIndices(*smokes).empty());
}

} // namespace
} // namespace game
