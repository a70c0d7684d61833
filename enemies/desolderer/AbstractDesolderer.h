#pragma once
// The desolderer: it patrols a path across the scaffolding, readies its weapon at the first touch
// and strikes at every later one, taking a share of a floor's points and of solidity. Its shield
// has as many layers as its version; each EMP contact breaks one, and while one stands it cannot
// be hurt. Shieldless, one tap kills it and an EMP halves its speed; a blast kills it in any case.
//
// Expects: the version template's component (DesoldererMk1 to DesoldererMk3) on the root, with
// its body (a DesoldererBody child with the collider) and its shield object set.

#include "enemies/base/AbstractEnemy.h"
#include "enemies/base/EnemyDrawingDepth.h"
#include "enemies/desolderer/IDesoldererBodyListener.h"
#include "enemies/records/desolderer/DesoldererConfiguration.h"

#include <memory>
#include <string>

namespace game {

class DesoldererBody;
class DesoldererShield;
class IDesoldererListener;

class AbstractDesolderer : public AbstractEnemy, public IDesoldererBodyListener {
public:
    static constexpr const char* KILL_SOUND = "FX/Scripted/DesoldererDeath";
    static constexpr const char* SHIELD_HIT_SOUND = "FX/Scripted/EnemyShieldHit";
    /// Share of the shield's drawn size the desolderer keeps once the shield is broken.
    static constexpr float BROKEN_SHIELD_SIZE = 0.8f;

    engine::Handle<engine::GameObject> BodyGameObject;
    engine::Handle<engine::GameObject> ShieldGameObject;

    void OnCreate() override;
    void OnEnable() override;
    std::string TAG() const override { return "Desolderer"; }

    void Init(Position enemyOrigin, const std::string& spawnPointName,
              std::shared_ptr<const DesoldererConfiguration> desoldererConfiguration,
              std::shared_ptr<const AbstractMkConfiguration> mkConfiguration, IDesoldererListener* listener);

    // IDesoldererBodyListener, and the taps that reach the desolderer itself.
    void OnDesoldererAttack(float lostConstructionPointsPercentage,
                            float lostSolidityPointsPercentage) override;
    void OnBodyCollision(engine::Collider2D& collision) override;
    void OnBodyCollisionExit(engine::Collider2D& collision) override;
    void OnHorlobombExploded() override;
    void OnFingerTap() override;
    bool IsDamagedByTap() override;

    void OnEmpStarted() override;
    void OnEmpFinished() override;
    bool ShouldDisplayEmpEffect() const override;
    void OnBeat() override;
    void ShowDeath(EnemyDeathFx* deathFx) override;
    bool HasShield() const override;
    void OnWillBeDestroyed() override {}
    engine::Collider2D* GetCollider() override;
    engine::Transform* GetEmpFxParent() override;
    engine::Vec2 GetSize() override;
    bool IsAlive() override;

    DesoldererBody* Body() const;
    DesoldererShield* Shield() const;
    const DesoldererMkConfiguration* Mk() const { return desoldererMk.get(); }
    /// Set by the manager before each life, so each desolderer is drawn whole over later ones.
    EnemyDrawingDepth& DrawingDepth() { return drawingDepth; }

protected:
    engine::Handle<EnemyDeathFx> deathFx;

private:
    bool IsShieldWorking() const;

    engine::Handle<DesoldererBody> body;
    engine::Handle<DesoldererShield> desoldererShield;
    std::shared_ptr<const DesoldererMkConfiguration> desoldererMk;
    IDesoldererListener* desoldererListener = nullptr;
    EnemyDrawingDepth drawingDepth;
};

} // namespace game
