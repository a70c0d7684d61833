#pragma once
// Base of every enemy kind: its appearance, engines and eyes, its death and dust effects and the
// disappearance that follows them, the EMP reaction, the overlap with the pause button, the pause
// bookkeeping of its presence clock and the success and loss reports sent to the session.
//
// Life of a pooled enemy: Init (from its manager), activation 2 s after its alert, play, then
// ShowDeath or NotifyDisappearance, 0.4 s later OnDisappeared to the manager, which drops it into
// its pool. Init resets everything a life depends on.

#include "enemies/base/IEnemyDeathFxListener.h"
#include "enemies/records/common/AbstractMkConfiguration.h"
#include "enemies/records/common/EnemyConfiguration.h"
#include "enemies/records/common/EnemyType.h"
#include "enemies/targets/AbstractDamageableTarget.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec2.h"
#include "rhythm/intern/Position.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Collider2D;
class SpriteRenderer;
} // namespace engine

namespace game {

class EnemyDeathFx;
class EnemyDustFx;
class EnemyEngine;
class EnemyEyes;
class IEnemyListener;
class RendererLifecycleHandler;
class SoundFxData;
class SoundFxRandomData;

class AbstractEnemy : public AbstractDamageableTarget, public IEnemyDeathFxListener {
public:
    /// Seconds of the hurt blink and of the wait before disappearing.
    static constexpr float RECEIVED_DAMAGES_FREEZE_DURATION = 0.4f;
    /// Seconds an EMP effect lasts after the last contact.
    static constexpr float EMP_DURATION = 3.0f;
    static constexpr float EMP_REDUCE_SPEED_PERCENTAGE = 0.5f;
    static constexpr const char* HIT_SOUND = "FX/Scripted/EnemyHit";
    static constexpr const char* HIT_BY_EMP_SOUND = "FX/Scripted/EnemyHitByEmp";
    static constexpr const char* WRONG_INTERACTION_SOUND = "FX/Scripted/EnemyWrongInteraction";
    static constexpr const char* PAUSE_BUTTON_TAG = "PauseButton";
    static constexpr const char* UI_TAG = "UI";

    /// From the template: objects carrying an EnemyEngine, may be empty.
    engine::Handle<engine::GameObject> Engine1GameObject;
    engine::Handle<engine::GameObject> Engine2GameObject;
    /// Sprites have no materials here: a material is a tint over each sprite's own colour. The hurt
    /// blink shows BlinkedMaterial, normal display DefaultMaterial (no tint).
    engine::Color BlinkedMaterial{1.0f, 0.45f, 0.45f, 1.0f};
    engine::Color DefaultMaterial = engine::Color::White();
    /// From the template, may be empty.
    engine::Handle<EnemyEyes> Eyes;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider2D& collision) override;
    void OnTriggerExit(engine::Collider2D& collision) override;

    // IEnemyDeathFxListener.
    void OnEnemyExploded(AbstractFx* fx) override;
    void OnFxEnded(AbstractFx* fx) override;

    virtual std::string TAG() const = 0;
    /// Overheat added when the enemy becomes active.
    virtual int OverheatPenalty() const { return 0; }
    /// Overheat added by each still-exists report.
    virtual int ContinuousOverheatPenalty() const { return 0; }
    virtual int ContinuousPenaltyFrequency() const { return 0; }
    int CumulatedOverheatPenalty() const { return cumulatedOverheatPenalty; }
    void SetCumulatedOverheatPenalty(int value) { cumulatedOverheatPenalty = value; }

    /// Keeps the four values; this life's overheat starts from its own OverheatPenalty.
    virtual void Init(Position enemyOrigin, std::shared_ptr<const EnemyConfiguration> enemyConfiguration,
                      std::shared_ptr<const AbstractMkConfiguration> mkConfiguration,
                      IEnemyListener* enemyListener);
    virtual void SetOrientation();
    virtual void Neutralize();
    virtual void OnStillExists();
    virtual void ShowDeath(EnemyDeathFx* deathFx);
    virtual void NotifyHurt();
    virtual void OnWasHurt();
    virtual void CheckUIOverlap(engine::Collider2D& collision);
    virtual bool IsInEmp(const engine::Collider2D& collision) const;
    virtual bool ShouldDisplayEmpEffect() const { return !isEmpFxShownOrRequested; }
    virtual void PlayWrongInteractionSoundFx();
    virtual void OnBeat() {}
    virtual bool HasShield() const { return false; }

    /// Last word before the disappearance.
    virtual void OnWillBeDestroyed() = 0;
    virtual void OnEmpStarted() = 0;
    virtual void OnEmpFinished() = 0;
    virtual engine::Collider2D* GetCollider() = 0;
    virtual engine::Vec2 GetSize() = 0;
    virtual bool IsAlive() = 0;

    void NotifyAppearance();
    void NotifyDisappearance();
    void NotifyPlayerSuccess(EnemyType type);
    void NotifyPlayerFailure(EnemyType type);
    bool IsTouched(engine::Vec2 worldPosition) const;
    void HideSprites();
    void EnableEngines();
    void DisableEngines();
    /// Every sprite shows its own colour tinted by `material`, keeping its current opacity.
    void ChangeMaterial(engine::Color material);
    void ChangeAnimatorsState(bool enabledState);
    void PauseAnimations() { ChangeAnimatorsState(false); }
    void StartAnimations() { ChangeAnimatorsState(true); }
    bool IsCollidingWithUI(const engine::Collider2D& collision) const;
    void GoAway();
    void OnPause();
    void OnResume();
    const std::string& Name() const { return gameObject().name(); }

    const std::shared_ptr<const AbstractMkConfiguration>& MkConfiguration() const {
        return mkConfigurationPtr;
    }
    Position Origin() const { return origin; }
    bool IsEmpEffectActive() const { return isEmpEffectActive; }
    float SpawnTime() const { return spawnTime; }
    IEnemyListener* GetListener() const { return listener; }

protected:
    engine::Routine Disappear();
    engine::Routine EndEmpAfterDelay();
    engine::Routine RestoreAfterHurt();

    std::shared_ptr<const EnemyConfiguration> configuration;
    Position origin = Position::LEFT;
    std::shared_ptr<const AbstractMkConfiguration> mkConfigurationPtr;
    std::vector<engine::Handle<engine::SpriteRenderer>> spritesRenderers;
    std::vector<engine::Color> spritesColors;
    /// Whether each sprite showed when the enemy was created: what every life starts with.
    std::vector<bool> spritesDrawn;
    std::vector<engine::Handle<RendererLifecycleHandler>> spriteLifecycleHandlers;
    engine::Vec2 deathFxInitialScale{1.0f, 1.0f};
    engine::Vec2 dustFxInitialScale{1.0f, 1.0f};
    engine::Vec2 targetPosition{};
    engine::Vec2 returnToPosition{};
    engine::Collider2D* enemyCollider = nullptr;
    bool isEmpEffectActive = false;
    engine::RoutineHandle pendingEmpEnd{};
    IEnemyListener* listener = nullptr;
    float spawnTime = 0.0f;
    float pauseTime = 0.0f;
    engine::Handle<EnemyEngine> engine1;
    engine::Handle<EnemyEngine> engine2;
    engine::Handle<EnemyDeathFx> childDeathFx;
    engine::Handle<EnemyDustFx> dustFx;
    std::shared_ptr<SoundFxData> killSoundFx;
    std::shared_ptr<SoundFxData> hitByEmpSoundFx;
    std::shared_ptr<SoundFxData> wrongInteractionSoundFx;
    std::shared_ptr<SoundFxRandomData> hitSoundFx;
    std::shared_ptr<SoundFxRandomData> shieldHitSoundFx;

private:
    int cumulatedOverheatPenalty = 0;
    bool isHurt = false;
    bool isDisappearing = false;
};

} // namespace game
