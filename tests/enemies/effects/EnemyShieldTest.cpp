// A shield loses one layer per break with its sounds, and a fixable one comes back on the beat.

#include "enemies/effects/EnemyShield.h"

#include "enemies/effects/EnemyShieldFx.h"
#include "enemies/effects/FlashFx.h"
#include "enemies/records/common/EnemyShieldConfiguration.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "rhythm/sfx/SoundFXPoolManager.h"
#include "rhythm/sfx/SoundFxController.h"
#include "rhythm/sfx/SoundFxData.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace game::testing {
namespace {

using Fx = EnemyShieldFx::State;

/// A shield effect whose sounds a test can look at.
struct ProbedShieldFx : EnemyShieldFx {
    using EnemyShieldFx::decreaseSoundFx;
    using EnemyShieldFx::shieldDestroyedSoundFx;
};

// Drives a real shield through StartLife, BreakShield and Fix, and compares the shield's own state
// with what its effect, sprite, animator and sounds show. One shield object serves a whole test,
// so a second life starts from whatever the first one left behind.
class EnemyShieldTest : public ::testing::Test {
protected:
    /// An inactive shield with its sprite, its effect and a flash child that hides at its end.
    EnemyShield* MakeShield() {
        engine.BeginConstruction();
        engine::GameObject* object = engine::GameObject::Create("Shield");
        object->transform().SetLocalPosition({0.4f, -0.3f, 0.0f});
        object->AddComponent<engine::SpriteRenderer>();
        object->AddComponent<engine::Animator>()->Setup(EnemyShieldFx::Animations());
        // The probing subclass stands in for the plain effect so that its two sounds can be read.
        fx = object->AddComponent<ProbedShieldFx>();
        engine::GameObject* flashObject = engine::GameObject::Create("Flash", &object->transform());
        flashObject->AddComponent<engine::SpriteRenderer>()->SetEnabled(false);
        flashObject->AddComponent<engine::Animator>()->Setup(FlashFx::Animations());
        flash = flashObject->AddComponent<FlashFx>();
        // The shield holds on to this flash object, so it has to outlive its animation to be
        // played again at a later regeneration.
        flash->KillWhenFinished = false;
        auto* shield = object->AddComponent<EnemyShield>();
        shield->FlashFxGameObject = flashObject;
        // Left inactive, so that activation happens in StartLife, as part of a life.
        object->SetActive(false);
        engine.EndConstruction();
        return shield;
    }

    /// Activates the shield for a life of `layers` layers and lets its effect show itself.
    EnemyShield* StartLife(int layers, bool fixable, int beatsNeededToFix) {
        // Built on the first call and reused afterwards; a later call therefore begins a new life
        // on a used shield.
        if (shield == nullptr)
            shield = MakeShield();
        EnemyShieldConfiguration configuration;
        configuration.IsFixable = fixable;
        configuration.BeatsNeededToFix = beatsNeededToFix;
        // The order is activate, Init, then one frame. Without the frame the effect would not yet
        // have shown itself when a test looks.
        shield->gameObject().SetActive(true);
        shield->Init(layers, configuration);
        run.Tick(1);
        return shield;
    }

    engine::SpriteRenderer* Sprite() const { return shield->GetComponent<engine::SpriteRenderer>(); }
    engine::Animator* Animator() const { return shield->GetComponent<engine::Animator>(); }
    // Counts the sounds of the whole pool, so tests compare it before and after an action instead
    // of relying on its absolute value.
    static size_t SoundsInUse() { return SoundFXPoolManager::Instance().UsedCount(); }
    static std::string Clip(const std::shared_ptr<SoundFxData>& sound) {
        // A sound has no controller until it has been played, in which case the clip name is
        // reported as empty.
        SoundFxController* c = sound->controller();
        return c != nullptr ? c->PlayedClip() : "";
    }

    TestEngine run{{.tweens = true, .audio = true}};
    engine::Engine& engine = *run;
    EnemyShield* shield = nullptr;
    ProbedShieldFx* fx = nullptr;
    FlashFx* flash = nullptr;
};

// Entry i of the list is the effect's state after break i + 1, so the list needs exactly as many
// entries as there are layers.
struct LayersCase {
    int layers;
    std::vector<Fx> statesAfterEachBreak;
};

class EnemyShieldLayersTest : public EnemyShieldTest, public ::testing::WithParamInterface<LayersCase> {};

TEST_P(EnemyShieldLayersTest, EachBreakTakesOneLayerAndTheLastBreaksTheShield) {
    const LayersCase& c = GetParam();
    StartLife(c.layers, false, 0);
    // The animator state's name ends with the number of layers, so a shield of three starts in the
    // state ending in 3.
    EXPECT_TRUE(Animator()->IsInState(EnemyShieldFx::ANIM_WORKING_SHIELD + std::to_string(c.layers)));
    EXPECT_TRUE(Sprite()->enabled());
    ASSERT_EQ(c.statesAfterEachBreak.size(), static_cast<size_t>(c.layers));

    std::vector<SoundFxController*> decreases;
    for (int i = 0; i < c.layers; ++i) {
        ASSERT_TRUE(shield->IsWorking()) << "before break " << i + 1;
        // Taken anew before each break, because sounds from earlier breaks may still be in use.
        const size_t soundsBefore = SoundsInUse();
        shield->BreakShield();
        EXPECT_EQ(fx->GetState(), c.statesAfterEachBreak[i]) << "break " << i + 1;
        EXPECT_EQ(SoundsInUse(), soundsBefore + 1) << "one sound per break";
        const bool last = i + 1 == c.layers;
        if (!last) {
            // With three layers the first break leaves 2: the effect reports version 2, the
            // animator is in working state 2, and the breaking flag that is set belongs to layer
            // 3, the one just lost.
            const int left = c.layers - i - 1;
            EXPECT_EQ(fx->GetMkVersion(), left);
            EXPECT_TRUE(Animator()->IsInState(EnemyShieldFx::ANIM_WORKING_SHIELD + std::to_string(left)));
            EXPECT_TRUE(
                Animator()->GetBool(EnemyShieldFx::ANIM_PARAM_IS_BREAKING + std::to_string(left + 1)));
            EXPECT_EQ(Clip(fx->decreaseSoundFx), "DesoldererShieldDecrease");
            // Read straight after the break, since the next decrease plays on another controller.
            decreases.push_back(fx->decreaseSoundFx->controller());
            // The destroyed sound must stay unplayed until the last layer goes.
            EXPECT_EQ(fx->shieldDestroyedSoundFx->controller(), nullptr);
        }
    }
    EXPECT_TRUE(shield->IsBroken());
    EXPECT_FALSE(shield->IsWorking());
    EXPECT_EQ(Clip(fx->shieldDestroyedSoundFx), "EnemyShieldDestroyed");
    // The decrease sound played once per lost layer but the last, each on its own controller.
    ASSERT_EQ(decreases.size(), static_cast<size_t>(c.layers - 1));
    // Only the three-layer case loses two layers before its last, so only there can two
    // controllers be compared.
    if (decreases.size() == 2) {
        EXPECT_NE(decreases[0], decreases[1]);
    }
    // The effect hid itself: the shield is gone from the screen.
    EXPECT_FALSE(Sprite()->enabled());

    // A broken shield ignores further breaks.
    const size_t soundsBefore = SoundsInUse();
    shield->BreakShield();
    EXPECT_EQ(fx->GetState(), Fx::BREAKING);
    EXPECT_EQ(SoundsInUse(), soundsBefore);
}

// The effect's state names the layers that remain: a shield of three goes through MK2 and MK1
// before BREAKING.
INSTANTIATE_TEST_SUITE_P(Layers, EnemyShieldLayersTest,
                         ::testing::Values(LayersCase{1, {Fx::BREAKING}},
                                           LayersCase{2, {Fx::WORKING_MK1, Fx::BREAKING}},
                                           LayersCase{3, {Fx::WORKING_MK2, Fx::WORKING_MK1, Fx::BREAKING}}),
                         [](const ::testing::TestParamInfo<LayersCase>& info) {
                             return "Mk" + std::to_string(info.param.layers);
                         });

// A fixable shield returns on the call after its needed beats have been counted: with 4 beats that
// is the fifth Fix(), and with 0 it is the first.
struct RegenerationCase {
    const char* name;
    bool fixable;
    int beatsNeededToFix;
    /// The Fix() after the break that restores the shield; 0 when it never comes back.
    int restoringFix;
};

class EnemyShieldRegenerationTest : public EnemyShieldTest,
                                    public ::testing::WithParamInterface<RegenerationCase> {};

TEST_P(EnemyShieldRegenerationTest, ComesBackAfterItsBeatsOnlyWhenFixable) {
    const RegenerationCase& c = GetParam();
    StartLife(1, c.fixable, c.beatsNeededToFix);
    shield->BreakShield();
    // Long enough for the fade-out to finish. A shield that cannot be fixed is hidden by disabling
    // its renderer instead, so its alpha stays at 1.
    run.TickSeconds(0.3f);
    // Only a fixable shield fades its sprite out.
    EXPECT_FLOAT_EQ(Sprite()->color().a, c.fixable ? 0.0f : 1.0f);
    EXPECT_EQ(shield->CanBeFixed(), c.fixable);

    // Runs beyond the restoring beat to check that further Fix() calls leave a working shield as
    // it is.
    for (int beat = 1; beat <= 8; ++beat) {
        shield->Fix();
        // The test against 0 is needed because every beat is at least 0, which would otherwise
        // mark the unfixable shield as restored.
        const bool restored = c.restoringFix != 0 && beat >= c.restoringFix;
        ASSERT_EQ(shield->IsWorking(), restored) << "beat " << beat;
        if (beat == c.restoringFix) {
            // Back at once, one layer, with its flash.
            EXPECT_FLOAT_EQ(Sprite()->color().a, 1.0f);
            EXPECT_TRUE(Sprite()->enabled());
            EXPECT_TRUE(Animator()->IsInState("Desolderer_shield_fx_mk1"));
            EXPECT_TRUE(flash->GetComponent<engine::Animator>()->IsInState(FlashFx::FX));
            // Regeneration does not reset the effect's state, so the shield works while its effect
            // still reads BREAKING. Ask the shield, not the effect, whether it is working.
            EXPECT_EQ(fx->GetState(), Fx::BREAKING);
        } else if (!restored) {
            EXPECT_FALSE(flash->GetComponent<engine::Animator>()->IsInState(FlashFx::FX)) << "beat " << beat;
            if (c.fixable)
                EXPECT_EQ(shield->GetShieldState(), EnemyShield::ShieldState::SHIELD_REGENERATING);
            else
                EXPECT_TRUE(shield->IsBroken());
        }
    }
    // Holds in every case: a restored shield has nothing left to fix, and the other one was not
    // fixable to begin with.
    EXPECT_FALSE(shield->CanBeFixed());
}

INSTANTIATE_TEST_SUITE_P(Beats, EnemyShieldRegenerationTest,
                         ::testing::Values(RegenerationCase{"FourBeats", true, 4, 5},
                                           RegenerationCase{"NoBeat", true, 0, 1},
                                           RegenerationCase{"NotFixable", false, 2, 0}),
                         [](const ::testing::TestParamInfo<RegenerationCase>& info) {
                             return info.param.name;
                         });

TEST_F(EnemyShieldTest, ARegeneratedShieldBreaksAtTheNextHitWithoutSound) {
    // Both layers are broken first; with one needed beat, the second Fix() restores the shield. It
    // returns with a single layer, whatever number the life began with, so one hit is enough to
    // break it.
    StartLife(2, true, 1);
    shield->BreakShield();
    shield->BreakShield();
    shield->Fix();
    shield->Fix();
    ASSERT_TRUE(shield->IsWorking());
    run.TickSeconds(0.5f);

    const size_t soundsBefore = SoundsInUse();
    shield->BreakShield();
    EXPECT_TRUE(shield->IsBroken());
    // The same count as before the hit, unlike a break during the original layers, which adds one
    // sound.
    EXPECT_EQ(SoundsInUse(), soundsBefore);
    // The effect stays shown while the sprite fades out again.
    EXPECT_TRUE(Animator()->IsInState("Desolderer_shield_fx_mk1"));
    run.TickSeconds(0.3f);
    EXPECT_FLOAT_EQ(Sprite()->color().a, 0.0f);
    // And it regenerates again on the beat.
    shield->Fix();
    shield->Fix();
    EXPECT_TRUE(shield->IsWorking());
}

TEST_F(EnemyShieldTest, ANewLifeStartsWhole) {
    // Leaves the shield in the middle of regenerating, with its sprite faded out and one of its
    // two beats already counted, so the next life has something to clear.
    StartLife(3, true, 2);
    shield->BreakShield();
    shield->BreakShield();
    shield->BreakShield();
    shield->Fix();
    run.TickSeconds(0.3f);
    ASSERT_EQ(shield->GetShieldState(), EnemyShield::ShieldState::SHIELD_REGENERATING);
    shield->gameObject().SetActive(false);
    // Moves the shield away so that the return to the origin in the next life can be seen.
    shield->transform().SetLocalPosition({1.0f, 2.0f, 0.0f});

    // Two layers instead of three, so a layer count left over from the first life would show.
    StartLife(2, true, 2);
    EXPECT_TRUE(shield->IsWorking());
    EXPECT_FALSE(shield->CanBeFixed());
    EXPECT_EQ(fx->GetState(), Fx::WORKING_MK2);
    EXPECT_TRUE(Animator()->IsInState("Desolderer_shield_fx_mk2"));
    EXPECT_TRUE(Sprite()->enabled());
    EXPECT_FLOAT_EQ(Sprite()->color().a, 1.0f);
    EXPECT_FLOAT_EQ(shield->transform().localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(shield->transform().localPosition().y, 0.0f);
    // Two breaks now finish it, and its regeneration counts from zero.
    shield->BreakShield();
    EXPECT_TRUE(shield->IsWorking());
    shield->BreakShield();
    EXPECT_TRUE(shield->IsBroken());
    // Two needed beats mean that the third Fix() restores. If the beat counted in the earlier life
    // had survived, the shield would already be back after the second.
    shield->Fix();
    shield->Fix();
    EXPECT_FALSE(shield->IsWorking());
    shield->Fix();
    EXPECT_TRUE(shield->IsWorking());
}

} // namespace
} // namespace game::testing
