#pragma once
// The fixture of the enemy kinds' tests: the engine with its pools, physics, tweens and headless
// sound, the shared enemy and worker templates, the level's camera, a recording session and a site
// object at the origin for the kind's manager; with helpers to add the scaffolding's collider, send
// one enemy through its alert and fire an EMP pulse.

#include "enemies/base/AbstractEnemy.h"
#include "enemies/base/EnemiesTemplates.h"
#include "enemies/managers/AbstractMultiEnemyManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "frame/services/SessionManagerProvider.h"
#include "level/workers/WorkerTemplates.h"
#include "tests/support/game/EnemyReportsSession.h"
#include "tests/support/game/GameEngineFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace game::testing {

class EnemyKindFixture : public GameEngineFixture {
protected:
    EnemyKindFixture()
        : GameEngineFixture({.addressables = true, .physics = true, .tweens = true, .audio = true}) {}

    void SetUp() override {
        GameEngineFixture::SetUp();
        EnemiesTemplates::Register();
        WorkerTemplates::Register();
        AddMainCamera();
        SessionManagerProvider::Instance().SetSessionManagerLookup(
            [this]() -> ISessionManager& { return session; });
        site = engine::GameObject::Create("Site");
    }

    /// The scaffolding's solid box (6 x 0.9 units, tagged "Scaffolding") under the site at `at`.
    engine::GameObject* AddScaffolding(engine::Vec2 at) {
        engine::GameObject* scaffolding = engine::GameObject::Create("Scaffolding", &site->transform());
        scaffolding->SetTag("Scaffolding");
        scaffolding->transform().SetLocalPosition({at.x, at.y, 0.0f});
        scaffolding->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
        scaffolding->AddComponent<engine::BoxCollider2D>()->SetSize({6.0f, 0.9f});
        return scaffolding;
    }

    static EnemySpawnPointConfiguration Spawn(const char* name, engine::Vec2 viewport) {
        EnemySpawnPointConfiguration spawn;
        spawn.Name = name;
        spawn.Coordinates = viewport;
        return spawn;
    }

    /// Sends one enemy and plays through its alert; the first enabled listed enemy, or null.
    template <class Enemy>
    Enemy* SendOne(AbstractMultiEnemyManager& manager, const EnemySpawnPointConfiguration& spawn,
                   EnemyVersion version) {
        manager.SendEnemy(spawn, version, nullptr, true);
        Enemy* sent = nullptr;
        TickUntil(
            [&] {
                for (AbstractEnemy* enemy : manager.Enemies())
                    if (enemy->isActiveAndEnabled())
                        sent = dynamic_cast<Enemy*>(enemy);
                return sent != nullptr;
            },
            300);
        return sent;
    }

    static bool IsListed(const AbstractMultiEnemyManager& manager, const AbstractEnemy* enemy) {
        const std::vector<AbstractEnemy*> listed = manager.Enemies();
        return std::find(listed.begin(), listed.end(), enemy) != listed.end();
    }

    /// An EMP pulse of `radius` at `at` for two frames, then gone.
    void EmpPulse(engine::Vec3 at, float radius) {
        engine::GameObject* pulse = engine::GameObject::Create("Pulse");
        pulse->SetTag("Emp");
        pulse->transform().SetPosition(at);
        auto* circle = pulse->AddComponent<engine::CircleCollider2D>();
        circle->SetIsTrigger(true);
        circle->SetRadius(radius);
        Tick(2);
        engine::Destroy(pulse);
        Tick();
    }

    EnemyReportsSession session;
    engine::GameObject* site = nullptr;
};

} // namespace game::testing
