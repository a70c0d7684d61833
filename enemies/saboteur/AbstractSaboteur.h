#pragma once
// The boss: at most one at a time, it walks its authored path and stops at its attack points. At
// each stop it laughs, then in turn calls enemies onto the site or plays with the music, then
// waits four beats showing a weak point. Tapping a button weak point or swiping along a line one
// takes a life point; with none left it is electrocuted, bursts out of its suit, gives the player a
// bonus and runs away. Still there at the level's end, it escapes mocking (lost) or grumbling (won).
// Versions: SaboteurMk1 to SaboteurMk5 (the Mk0 block uses whichever its template carries).
//
// Expects: a version template (SaboteurTemplates): circle collider, path follower, direction
// detector, animation, weakness, flash, electrocution, smokes, explosion and suit-burst effects.

#include "enemies/base/AbstractEnemy.h"
#include "enemies/records/saboteur/SaboteurConfiguration.h"
#include "enemies/saboteur/ISaboteurAnimationListener.h"
#include "enemies/saboteur/ISaboteurFlashListener.h"
#include "frame/fx/IIntermediateTriggerFxListener.h"
#include "frame/touch/IDirectionChangeListener.h"

#include <array>
#include <memory>
#include <string>

namespace engine {
class SplineMove;
}

namespace game {

class ISaboteurListener;
class SaboteurAnimation;
class SaboteurArmorExplosionFx;
class EnemyEngine;
class ExplosionDeathFx;
class SaboteurElectrocutionFx;
class SaboteurFlashFx;
class SaboteurPathManager;
class SaboteurSmokes;
class SaboteurSoundSystemAnimation;
class SaboteurWeakness;

class AbstractSaboteur : public AbstractEnemy,
                         public ISaboteurFlashListener,
                         public ISaboteurAnimationListener,
                         public IDirectionChangeListener {
public:
    static constexpr float MAX_ANGLE = 30.0f;
    static constexpr float LAUGHS_ARRIVAL_DURATION = 3.0f;
    static constexpr float ENEMY_CALL_DURATION = 4.0f;
    static constexpr int APPLY_SOUND_EFFECT_DURATION_IN_BEATS = 12;
    static constexpr int IDLE_DURATION_IN_BEATS = 4;
    /// Seconds a tap waits to see whether a swipe follows it.
    static constexpr float TAP_OR_SWIPE_DELAY = 0.2f;
    /// Seconds from the electrocution's first trigger to the explosion.
    static constexpr float EXPLOSION_DELAY = 2.0f;
    static constexpr const char* PATHS_FOLDER = "Paths/Saboteur/";
    static constexpr const char* LAUGH_SOUND = "FX/Scripted/SaboteurLaugh";
    static constexpr const char* STILL_ALIVE_WHEN_LOOSING_SOUND = "FX/Scripted/SaboteurStillAliveWhenLoosing";
    static constexpr const char* STILL_ALIVE_WHEN_WINNING_SOUND = "FX/Scripted/SaboteurStillAliveWhenWinning";
    static constexpr const char* RUNAWAY_SOUND = "FX/Scripted/SaboteurRunaway";
    static constexpr const char* EXPLODE_SOUND = "FX/Scripted/SaboteurExploding";
    static constexpr const char* SABOTEUR_HIT_SOUND = "FX/Scripted/SaboteurHit";

    enum class State {
        MOVE = 0,
        LAUGH = 1,
        CALL_ENEMY = 2,
        APPLY_SOUND_EFFECT = 3,
        FREEZING = 4,
        RUNNING_AWAY = 5,
        RAN_AWAY = 6,
        MOCKING = 7,
        GRUMBLING = 8,
    };

    engine::Handle<engine::GameObject> WeaknessGameObject;
    engine::Handle<engine::GameObject> ElectrocutionFxGameObject;
    engine::Handle<engine::GameObject> FlashFxGameObject;
    engine::Handle<engine::GameObject> ExplosionDeathFxGameObject;
    engine::Handle<engine::GameObject> ArmorExplosionDeathFxGameObject;
    engine::Handle<engine::GameObject> SmokesGameObject;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    std::string TAG() const override { return "AbstractSaboteur"; }

    /// The path resource is checked by the manager when it loads the file; here a missing one leaves
    /// the saboteur where it stands.
    virtual void Init(Position enemyOrigin, const std::string& spawnPointName,
                      std::shared_ptr<const SaboteurConfiguration> saboteurConfiguration,
                      std::shared_ptr<const SaboteurMkConfiguration> mkConfiguration, int beatsPerMinute,
                      ISaboteurListener* saboteurListener);

    void OnFingerTap() override;
    bool IsDamagedByTap() override { return IsTappable(); }
    DamageVisualType GetDamageVisualType() override;
    void SetOrientation() override {}
    void NotifyHurt() override {}
    bool ShouldDisplayEmpEffect() const override { return false; }
    void OnWillBeDestroyed() override {}
    void OnEmpStarted() override {}
    void OnEmpFinished() override {}
    engine::Collider2D* GetCollider() override;
    engine::Vec2 GetSize() override;
    bool IsAlive() override { return currentLifePoints > 0; }

    // ISaboteurFlashListener.
    void OnMainFlashAlmostGone() override {}
    void OnMainFlashGone() override;
    // ISaboteurAnimationListener.
    void OnHitAnimationDone() override;
    void OnReadyToEscape() override;
    // IDirectionChangeListener.
    void OnHorizontalDirectionChanged(HorizontalDirection direction) override;
    void OnVerticalDirectionChanged(VerticalDirection) override {}

    virtual void ShowWeakness();
    virtual bool IsTappable();
    virtual bool IsSwipable();
    void ShowDeath();
    virtual void ShowExplosion();
    virtual void ShowArmorExplosion();
    /// True when the swipe damaged it.
    bool HandleSwipe(engine::Vec2 direction);
    virtual void OnTowerBuilt() {}
    void StartMockery();
    void StartGrumble();
    /// Freezes it where it stands and reports it as not controlled, with no escape animation;
    /// nothing for a saboteur already leaving.
    void FreezePositionAtEndOfLevel();
    void HandleDamage();

    State GetState() const { return state; }
    bool IsActiveState() const { return state <= State::APPLY_SOUND_EFFECT; }
    int CurrentLifePoints() const { return currentLifePoints; }
    int EnemyCallIndex() const { return enemyCallIndex; }
    int SoundEffectIndex() const { return soundEffectIndex; }
    SaboteurWeakness* Weakness() const;
    SaboteurAnimation* Animation() const;
    SaboteurPathManager* PathManager() const;
    SaboteurSmokes* Smokes() const;
    bool IsSoundSystemShown() const;
    const SaboteurMkConfiguration& Mk() const { return *saboteurMk; }
    float IdleDuration() const;
    float SoundEffectDuration() const;

protected:
    bool HasWeakness();
    void FreezePosition();
    /// Leaving ends its life's reactions: it is reported once and gives its bonus once.
    bool IsLeaving() const;
    void RunAway();
    virtual void OnElectrocutionFirstTrigger();
    /// Its engines, the Mk4's centre one included; absent ones are null.
    virtual std::array<EnemyEngine*, 3> Engines() const;

    ISaboteurListener* saboteurListener = nullptr;
    std::shared_ptr<const SaboteurMkConfiguration> saboteurMk;
    engine::Handle<SaboteurWeakness> weakness;
    engine::Handle<SaboteurAnimation> saboteurAnimation;
    engine::Handle<SaboteurFlashFx> flashFx;
    engine::Handle<SaboteurElectrocutionFx> electrocutionFx;
    engine::Handle<ExplosionDeathFx> explosionDeathFx;
    engine::Handle<SaboteurArmorExplosionFx> armorExplosionFx;
    engine::Handle<SaboteurSmokes> smokes;
    State state = State::MOVE;
    int currentLifePoints = 0;

private:
    /// Hears the electrocution's first trigger apart from the enemy's own death effects.
    struct ElectrocutionListener : IIntermediateTriggerFxListener {
        AbstractSaboteur* owner = nullptr;
        void OnFxFirstTriggerReached(AbstractFx* fx) override;
        void OnFxEnded(AbstractFx*) override {}
    };

    void StartWalking();
    void OnPathPointReached();
    void MoveToNext();
    engine::Routine Attack();
    engine::Routine IdleTimer();
    engine::Routine TapOrSwipe();
    engine::Routine ExplodeAfterDelay();
    engine::Routine HideSoundSystemAfter(float seconds);
    void StartLaughing();
    void CallEnemy();
    void ApplySoundEffect();
    void HideWeaknessAndMoveIfPossible();
    void HideWeakPoint();
    void HideSoundSystem();
    void SetSmokesOn(bool on);
    void OnRanAway();
    void ArmPathReached(void (AbstractSaboteur::*handler)());
    /// Calls `tell` on each engine that runs now: one switched off keeps the angle it will start from.
    template <class Tell> void TellRunningEngines(Tell tell);

    ElectrocutionListener electrocutionListener;
    std::shared_ptr<const SaboteurConfiguration> saboteurConfiguration;
    const EnemyPathConfiguration* pathConfiguration = nullptr;
    engine::Handle<engine::GameObject> pathGameObject;
    engine::Handle<SaboteurPathManager> pathManager;
    engine::Handle<engine::SplineMove> follower;
    engine::Handle<SaboteurSoundSystemAnimation> soundSystemAnimation;
    int bpm = 0;
    int enemyCallIndex = 1;
    int soundEffectIndex = 0;
    int weakPointIndex = 0;
    bool enemyCallAndMusicChangeAlternation = false;
    bool idleTimesUp = false;
    bool isSwiping = false;
    bool forceMoveAfterHit = false;
    bool walkPending = false;
    std::string lastPlayedLaugh;
    std::shared_ptr<SoundFxRandomData> laughSoundFx;
    std::shared_ptr<SoundFxData> stillAliveWhenLoosingSoundFx;
    std::shared_ptr<SoundFxRandomData> stillAliveWhenWinningSoundFx;
    std::shared_ptr<SoundFxData> runawaySoundFx;
    std::shared_ptr<SoundFxData> explodeSoundFx;
};

} // namespace game
