// The death effects that sit inside pooled enemies only hide at the end of their animation, and do
// nothing more when their explosion frame has hidden them already: the next life still has them.

#include "enemies/base/IEnemyDeathFxListener.h"
#include "enemies/desolderer/DesoldererManager.h"
#include "enemies/desolderer/DesoldererTemplates.h"
#include "enemies/dummy/DummyManager.h"
#include "enemies/dummy/DummyTemplates.h"
#include "enemies/effects/EnemyDeathFx.h"
#include "enemies/thief/ThiefManager.h"
#include "enemies/thief/ThiefTemplates.h"
#include "enemies/zapper/ZapperManager.h"
#include "enemies/zapper/ZapperTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "tests/support/game/EnemyKindFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

/// Counts the ends an effect reports to its enemy.
struct RecordingEnemy : IEnemyDeathFxListener {
    int ended = 0;
    int exploded = 0;
    void OnFxEnded(AbstractFx*) override { ++ended; }
    void OnEnemyExploded(AbstractFx*) override { ++exploded; }
};

class PooledDeathFxTest : public testing::EnemyKindFixture {
protected:
    // Registers the four kinds whose keys the test lists. Find(key) is dereferenced without a
    // check, so a template must be registered here before its key joins the list.
    void SetUp() override {
        EnemyKindFixture::SetUp();
        DummyTemplates::Register();
        DesoldererTemplates::Register();
        ThiefTemplates::Register();
        ZapperTemplates::Register();
    }
};

TEST_F(PooledDeathFxTest, TheEndOfTheAnimationHidesTheEffectAndKeepsIt) {
    const char* const templates[] = {DummyManager::MK2_TEMPLATE,      DummyManager::MK3_TEMPLATE,
                                     DesoldererManager::MK1_TEMPLATE, DesoldererManager::MK2_TEMPLATE,
                                     DesoldererManager::MK3_TEMPLATE, ThiefManager::MK2_TEMPLATE,
                                     ZapperManager::MK1_TEMPLATE};
    for (const char* key : templates)
        for (bool hiddenByTheExplosion : {false, true}) {
            SCOPED_TRACE(std::string(key) + (hiddenByTheExplosion ? ", hidden by its explosion" : ""));
            engine::GameObject* enemy =
                engine::Instantiate(*engine::Templates::Instance().Find(key), &site->transform());
            // The true argument lets the search find the effect while its object is still
            // inactive; it is switched on only a few lines below.
            EnemyDeathFx* fx = enemy->GetComponentInChildren<EnemyDeathFx>(true);
            ASSERT_NE(fx, nullptr);
            // The handle reads null once the effect is destroyed, which a raw pointer could not
            // tell.
            engine::Handle<EnemyDeathFx> kept(fx);
            RecordingEnemy listener;
            fx->Listener = &listener;
            fx->gameObject().SetActive(true);
            // In the second round the explosion has hidden the effect before OnHitFxEnded arrives,
            // so that call meets an effect already ended. The count must be 1 in both rounds: 0
            // would leave the enemy waiting, 2 would end it twice.
            fx->Show();
            if (hiddenByTheExplosion)
                fx->OnEnemyDiedInExplosion();
            fx->OnHitFxEnded();
            // Destruction takes effect with the tick, so an effect that had destroyed itself would
            // show up in the handle only now.
            Tick();
            ASSERT_NE(kept.Get(), nullptr) << "destroyed inside its pooled enemy";
            EXPECT_EQ(listener.ended, 1) << "one end, told once";
            EXPECT_FALSE(fx->GetComponent<engine::Animator>()->enabled()) << "hidden";
            // The listener lives for this round only, so the effect lets go of it before the enemy
            // is torn down.
            fx->Listener = nullptr;
            engine::Destroy(enemy);
            Tick();
        }
}

} // namespace
} // namespace game
