#pragma once
// The sniffer: it flies its path from its spawn point, flips over at the end and falls onto what
// lies below, where it crashes and takes construction points and solidity from the site. A swipe
// across it kills it (Mk2 and Mk3 only along their arrow), and so does a horlobomb blast; a tap
// only earns the wrong-interaction sound.
//
// Expects: the version template's component (SnifferMk1 to SnifferMk3) on the root, with its Body
// (a SnifferBody child carrying the collider) and its death effect object set.

#include "enemies/base/AbstractEnemy.h"
#include "enemies/records/sniffer/SnifferConfiguration.h"
#include "enemies/sniffer/ISnifferBodyListener.h"
#include "enemies/targets/IHorlobombTarget.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

class ISnifferListener;
class SnifferBody;
class SnifferCrashOrDeathFx;

class AbstractSniffer : public AbstractEnemy, public IHorlobombTarget, public ISnifferBodyListener {
public:
    static constexpr int CRASH_ORDER_IN_LAYER = 1250;
    /// Sorting order of the explosion's last frame while the crashed sniffer disappears.
    static constexpr int CRASHED_FX_ORDER_IN_LAYER = 2030;
    static constexpr const char* ATTACK_SOUND = "FX/Scripted/SnifferAttack";
    static constexpr const char* EXPLOSION_SOUND = "FX/Scripted/SnifferExplosion";
    static constexpr const char* KILL_SOUND = "FX/Scripted/SnifferDeath";

    engine::Handle<engine::GameObject> DeathFxGameObject;
    engine::Handle<SnifferBody> Body;

    void OnCreate() override;
    void OnEnable() override;
    std::string TAG() const override { return "Sniffer"; }
    int OverheatPenalty() const override { return 10; }

    void Init(Position enemyOrigin, ISnifferListener* snifferListener, const std::string& spawnPointName,
              std::shared_ptr<const SnifferConfiguration> snifferConfiguration,
              std::shared_ptr<const AbstractMkConfiguration> mkConfiguration);
    void SetOrientation() override;

    // ISnifferBodyListener.
    void OnReadyToFlip() override;
    void OnCrashing(engine::Vec2 position) override;
    void OnExplosion() override;
    void OnBodyCollision(engine::Collider2D& collision) override;
    void OnBodyCollisionExit(engine::Collider2D& collision) override;

    /// True when the swipe killed it.
    virtual bool HandleSwipe(engine::Vec2 swipeOrientedVector);
    void OnHorlobombExploded() override;
    void OnFxEnded(AbstractFx* fx) override;
    void ShowDeath(EnemyDeathFx* deathFx) override;
    void OnFingerTap() override;
    void OnEmpStarted() override;
    void OnEmpFinished() override;
    void OnWillBeDestroyed() override {}
    engine::Collider2D* GetCollider() override;
    engine::Transform* GetEmpFxParent() override;
    engine::Vec2 GetSize() override;
    bool IsAlive() override;

    int HighestOrderInLayer() const { return highestOrderInLayer; }
    SnifferCrashOrDeathFx* DeathFx() const;
    const SnifferMkConfiguration* Mk() const { return snifferMk.get(); }

protected:
    std::shared_ptr<SoundFxData> attackSoundFx;
    std::shared_ptr<SoundFxData> explosionSoundFx;

private:
    void RestoreSortingOrders();

    engine::Handle<SnifferCrashOrDeathFx> deathFx;
    std::shared_ptr<const SnifferMkConfiguration> snifferMk;
    ISnifferListener* snifferListener = nullptr;
    /// The template's sorting order of each collected renderer, given back at every life.
    std::vector<int> templateOrders;
    int highestOrderInLayer = 0;
};

} // namespace game
