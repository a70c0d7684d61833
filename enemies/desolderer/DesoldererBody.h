#pragma once
// A desolderer's body: it patrols the desolderer's path, readies its weapon the first time its
// attack detector touches the scaffolding and strikes at every later touch. It is the tap target
// and holds the collider, and passes taps, blasts and trigger contacts on to its desolderer.
//
// Expects on its object: a SplineMove with a SplineMoveManager, a circle collider, a
// DesoldererAnimation, and its attack object (a DesoldererAttack) as a child.

#include "enemies/desolderer/IDesoldererAttackListener.h"
#include "enemies/records/desolderer/DesoldererConfiguration.h"
#include "enemies/targets/AbstractDamageableTarget.h"
#include "enemies/targets/IHorlobombTarget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

#include <memory>
#include <string>

namespace game {

class DesoldererAnimation;
class DesoldererAttack;
class IDesoldererBodyListener;
class SoundFxData;
class SplineMoveManager;

class DesoldererBody : public AbstractDamageableTarget,
                       public IHorlobombTarget,
                       public IDesoldererAttackListener {
public:
    static constexpr const char* PATHS_FOLDER = "Paths/Desolderer/";
    static constexpr const char* ATTACK_SOUND = "FX/Scripted/DesoldererAttack";
    /// Seconds between the strike's animation and its blow.
    static constexpr float ATTACK_DELAY = 0.2f;

    enum class State { CREATED = 0, ON_TRAIL = 1, WEAPON_READY = 2, KILLED = 3 };

    engine::Handle<engine::GameObject> AttackGameObject;

    void OnCreate() override;
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider2D& other) override;
    void OnTriggerExit(engine::Collider2D& other) override;

    /// Without a path entry for the spawn point the body stays where it is (the level's load refuses
    /// such an order).
    void Init(const std::string& spawnPointName, std::shared_ptr<const DesoldererConfiguration> configuration,
              std::shared_ptr<const DesoldererMkConfiguration> mkConfiguration,
              IDesoldererBodyListener* listener);
    void OnFirstPointReached();
    void OnAttackTargetTouched() override;
    void ShowDeath();
    bool IsAlive() const { return state != State::KILLED; }
    void ChangeSpeed(float speed);

    void OnHorlobombExploded() override;
    void OnFingerTap() override;
    bool IsDamagedByTap() override;

    State GetState() const { return state; }
    SplineMoveManager* MoveManager() const;
    DesoldererAnimation* Animation() const;
    DesoldererAttack* Attack() const;

private:
    engine::Routine StartAttack();
    /// The patrol goes round: at the path's end it starts again from its first waypoint.
    void OnLastPointReached();

    engine::Handle<DesoldererAnimation> desoldererAnimation;
    engine::Handle<SplineMoveManager> splineMoveManager;
    engine::Handle<DesoldererAttack> desoldererAttack;
    const EnemyPathConfiguration* enemyPathConfiguration = nullptr;
    std::shared_ptr<const DesoldererConfiguration> configuration;
    std::shared_ptr<const DesoldererMkConfiguration> mkConfiguration;
    State state = State::CREATED;
    IDesoldererBodyListener* listener = nullptr;
    std::shared_ptr<SoundFxData> attackSoundFx;
};

} // namespace game
