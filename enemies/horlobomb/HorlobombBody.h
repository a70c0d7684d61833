#pragma once
// A horlobomb's body: the countdown on its belly (whole seconds down to 4, then every tick), the
// beeps, the shaking from 4 s and the overheat from 3 s, and the explosion it tells the horlobomb
// about. Mk1 shows the countdown; HorlobombBodyMk2 and Mk3 override ChangeText and the seconds.
//
// Expects: on the body child of a horlobomb template, with BombGameObject (the bomb sprite),
// DeathGameObject (an ExplosionDeathFx), EyesGameObject, SmokeLeftFxGameObject and
// SmokeRightFxGameObject (EnemySmokeFx) and the countdown text among its children. It adds its own
// TimeHelper.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec3.h"
#include "frame/core/ITimeHelperListener.h"
#include "frame/fx/IIntermediateTriggerFxListener.h"

#include <memory>

namespace engine {
class SpriteRenderer;
class Tweener;
} // namespace engine

namespace game {

class EnemySmokeFx;
class ExplosionDeathFx;
class HorlobombCountdownText;
class IHorlobombBodyListener;
class SoundFxData;
class TimeHelper;

class HorlobombBody : public engine::Component,
                      public ITimeHelperListener,
                      public IIntermediateTriggerFxListener {
public:
    static constexpr float DEFAULT_COUNTDOWN_START = 10.0f;
    static constexpr float COUNTDOWN_INVERVAL = 0.07f;
    static constexpr float PREPARING_EXPLOSION_COUNTDOWN_TIME = 4.0f;
    static constexpr const char* BEEP_SOUND = "FX/Scripted/HorlobombBeep";
    static constexpr const char* PREPARE_TO_EXPLODE_SOUND = "FX/Scripted/HorlobombPrepareToExplode";
    static constexpr engine::Color red{1.0f, 0.4627451f, 0.28627452f, 1.0f};
    static constexpr engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};

    enum class ExplosionState { NOT_READY = 0, PREPARING_TO_EXPLOSE = 1, EXPLODING = 2, EXPLODED = 3 };

    engine::Handle<engine::GameObject> BombGameObject;
    engine::Handle<engine::GameObject> DeathGameObject;
    engine::Handle<engine::GameObject> EyesGameObject;
    engine::Handle<engine::GameObject> SmokeLeftFxGameObject;
    engine::Handle<engine::GameObject> SmokeRightFxGameObject;
    engine::Handle<HorlobombCountdownText> CountdownText;
    /// Scale of the body at the moment of the explosion, times its initial scale.
    float HorlobombExplosionScale = 0.875f;

    void OnCreate() override;
    void OnDisable() override;

    /// A new countdown of `duration` seconds (10 when not above 0), started at once.
    void Init(float duration, IHorlobombBodyListener* bodyListener);
    void Pause();
    void Resume();
    /// From NOT_READY or PREPARING_TO_EXPLOSE only.
    void Explode();
    /// A blast reached the horlobomb: it goes off whatever its countdown.
    void OnHorlobombExploded();

    // ITimeHelperListener.
    void OnIntervalElapsed(TimeHelper& timeHelper, float intervalElapsed) override;
    void OnTimerFinished(TimeHelper& timeHelper) override;
    // IIntermediateTriggerFxListener.
    void OnFxFirstTriggerReached(AbstractFx* fx) override;
    void OnFxEnded(AbstractFx* fx) override;

    ExplosionState GetExplosionState() const { return explosionState; }
    float Countdown() const { return countdown; }
    bool IsPaused() const { return isPaused; }
    bool IsShaking() const { return isShaking; }
    bool IsOverheating() const { return isOverheating; }
    int BeepCount() const { return beepCount; }
    bool IsPreparingSoundPlaying() const { return preparingSoundPlaying; }
    HorlobombCountdownText* Text() const;
    EnemySmokeFx* SmokeLeft() const;
    EnemySmokeFx* SmokeRight() const;

protected:
    /// Each whole second (r: the seconds left).
    virtual void HandleElapsedSecond(float remaining);
    virtual void ChangeText();
    void CheckForExplosion(float remaining);
    /// The explosion starts: the kinds put away what they show over the countdown.
    virtual void OnExplosionStarted() {}
    /// A new countdown begins, before its first text.
    virtual void OnCountdownStarted() {}
    /// Whether the digits show (the Mk3 shows only jokes).
    virtual bool ShowsDigits() const { return true; }

    float countdownStart = DEFAULT_COUNTDOWN_START;
    float countdown = DEFAULT_COUNTDOWN_START;
    int previousSecondElapsed = 0;
    ExplosionState explosionState = ExplosionState::NOT_READY;
    bool isPaused = false;

private:
    engine::Routine Shake();
    engine::Routine Overheat();
    void ChangeOverheatScale(float m, float t);
    void TweenBodyScale(engine::Vec3 to, float duration);
    engine::SpriteRenderer* BombSprite() const;
    void HideSmokes();

    engine::Handle<TimeHelper> preciseTimeHelper;
    engine::Handle<ExplosionDeathFx> deathFx;
    engine::Handle<EnemySmokeFx> smokeLeft;
    engine::Handle<EnemySmokeFx> smokeRight;
    IHorlobombBodyListener* listener = nullptr;
    std::shared_ptr<engine::Tweener> scaleTween;
    std::shared_ptr<engine::Tweener> colorTween;
    engine::Vec3 initialScale{1.0f, 1.0f, 1.0f};
    std::shared_ptr<SoundFxData> beepSoundFx;
    std::shared_ptr<SoundFxData> prepareToExplodeSoundFx;
    bool preparingSoundPlaying = false;
    bool isShaking = false;
    bool isOverheating = false;
    int beepCount = 0;
};

} // namespace game
