/*
 * Counts the bomb down, shows the strain before the blast, and passes the stages of the explosion
 * on to a listener. Init resets the life and starts the timer, whose ticks update the text, the
 * beeps and the state and start the Shake and Overheat routines. Both routines watch
 * explosionState and isPaused, which other methods change while they wait. The timer's end or
 * another bomb's blast leads to Explode, whose death effect calls back first to close the hits and
 * then to end the life.
 */
#include "enemies/horlobomb/HorlobombBody.h"

#include "enemies/effects/EnemySmokeFx.h"
#include "enemies/effects/ExplosionDeathFx.h"
#include "enemies/horlobomb/HorlobombCountdownText.h"
#include "enemies/horlobomb/IHorlobombBodyListener.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "frame/core/Formatter.h"
#include "frame/core/MathsUtils.h"
#include "frame/core/TimeHelper.h"
#include "frame/fx/TweenHelper.h"
#include "rhythm/sfx/SoundFxController.h"
#include "rhythm/sfx/SoundFxData.h"

#include <cmath>

namespace game {

void HorlobombBody::OnCreate() {
    preciseTimeHelper = gameObject().AddComponent<TimeHelper>();
    if (engine::GameObject* death = DeathGameObject.Get())
        deathFx = death->GetComponent<ExplosionDeathFx>();
    if (engine::GameObject* smoke = SmokeLeftFxGameObject.Get())
        smokeLeft = smoke->GetComponent<EnemySmokeFx>();
    if (engine::GameObject* smoke = SmokeRightFxGameObject.Get())
        smokeRight = smoke->GetComponent<EnemySmokeFx>();
    initialScale = transform().localScale();
    beepSoundFx = SoundFxData::LoadCopy(BEEP_SOUND);
    prepareToExplodeSoundFx = SoundFxData::LoadCopy(PREPARE_TO_EXPLODE_SOUND);
}

void HorlobombBody::OnDisable() {
    // Routines cut here skip their own closing steps; Init resets the colour, scale and flags they
    // leave.
    StopAllRoutines();
    TweenHelper::KillTweenIfPlaying(scaleTween);
    TweenHelper::KillTweenIfPlaying(colorTween);
    if (preparingSoundPlaying && prepareToExplodeSoundFx)
        prepareToExplodeSoundFx->Stop(0.0f);
    preparingSoundPlaying = false;
    HideSmokes();
}

void HorlobombBody::HideSmokes() {
    for (EnemySmokeFx* smoke : {smokeLeft.Get(), smokeRight.Get()})
        if (smoke != nullptr)
            smoke->HideClear();
}

void HorlobombBody::Init(float duration, IHorlobombBodyListener* bodyListener) {
    listener = bodyListener;
    explosionState = ExplosionState::NOT_READY;
    countdownStart = duration > 0.0f ? duration : DEFAULT_COUNTDOWN_START;
    countdown = countdownStart;
    isShaking = false;
    isOverheating = false;
    beepCount = 0;
    transform().SetLocalScale(initialScale);
    if (engine::SpriteRenderer* bomb = BombSprite())
        bomb->SetColor(white);
    HideSmokes();
    if (HorlobombCountdownText* text = CountdownText.Get())
        text->SetVisible(ShowsDigits());
    OnCountdownStarted();
    ChangeText();
    // Starting from the full count keeps the first ticks from counting as a new second: from 10 s
    // the first beep comes near 9.
    previousSecondElapsed = MathsUtils::RoundToEven(countdownStart);
    isPaused = false;
    if (TimeHelper* timer = preciseTimeHelper.Get()) {
        timer->InitTimer(this, countdownStart, COUNTDOWN_INVERVAL);
        timer->StartTimer();
    }
}

void HorlobombBody::Pause() {
    // Shake and Overheat see this at the top of their next round, so a squash already begun still
    // finishes.
    isPaused = true;
    if (TimeHelper* timer = preciseTimeHelper.Get())
        timer->PauseTimer();
    if (preparingSoundPlaying && prepareToExplodeSoundFx)
        if (SoundFxController* controller = prepareToExplodeSoundFx->controller())
            controller->Pause();
}

void HorlobombBody::Resume() {
    isPaused = false;
    if (TimeHelper* timer = preciseTimeHelper.Get())
        timer->ResumeTimer();
    if (preparingSoundPlaying && prepareToExplodeSoundFx)
        if (SoundFxController* controller = prepareToExplodeSoundFx->controller())
            controller->Resume();
}

void HorlobombBody::OnIntervalElapsed(TimeHelper& /*timeHelper*/, float intervalElapsed) {
    if (explosionState == ExplosionState::EXPLODING || explosionState == ExplosionState::EXPLODED)
        return;
    // intervalElapsed counts from the timer's start. From 10 s, 1.02 elapsed leaves 8.98, which
    // rounds to 9, lies within 0.1 of it and differs from the 10 noted, so it is a new second; the
    // next tick near 9 is not. At 1.0 and below there are no more beeps.
    const float r = countdownStart - intervalElapsed;
    const int s = MathsUtils::RoundToEven(r);
    const bool newSecond =
        std::fabs(r - static_cast<float>(s)) < 0.1f && s != previousSecondElapsed && r > 1.0f;
    countdown = r;
    // Runs before the text update so that the tick entering PREPARING_TO_EXPLOSE already refreshes
    // it; until then the text changes on whole seconds alone.
    if (explosionState == ExplosionState::NOT_READY)
        CheckForExplosion(r);
    if (newSecond) {
        ChangeText();
        HandleElapsedSecond(r);
    } else if (explosionState == ExplosionState::PREPARING_TO_EXPLOSE) {
        ChangeText();
    }
}

void HorlobombBody::CheckForExplosion(float remaining) {
    if (remaining >= PREPARING_EXPLOSION_COUNTDOWN_TIME)
        return;
    // OnTimerFinished explodes the bomb only from this state. Leaving NOT_READY also keeps the
    // sound from starting again.
    explosionState = ExplosionState::PREPARING_TO_EXPLOSE;
    if (prepareToExplodeSoundFx && prepareToExplodeSoundFx->Clip) {
        prepareToExplodeSoundFx->Play();
        preparingSoundPlaying = true;
    }
}

void HorlobombBody::HandleElapsedSecond(float remaining) {
    --previousSecondElapsed;
    ++beepCount;
    if (beepSoundFx && beepSoundFx->Clip)
        beepSoundFx->Play();
    // The cast cuts the fraction, so a tick at 4.05 or at 4.97 gives 4 and starts Shake.
    const int whole = static_cast<int>(remaining);
    if (whole == 4)
        StartRoutine(Shake());
    else if (whole == 3)
        StartRoutine(Overheat());
}

void HorlobombBody::ChangeText() {
    if (HorlobombCountdownText* text = CountdownText.Get())
        text->SetText(Formatter::FormatSecondsOrMilliseconds(countdown));
}

void HorlobombBody::OnTimerFinished(TimeHelper& /*timeHelper*/) {
    if (explosionState == ExplosionState::PREPARING_TO_EXPLOSE)
        Explode();
}

void HorlobombBody::OnHorlobombExploded() {
    // An explosion set off from outside cuts the warning sound short; at the timer's own end it is
    // left playing.
    if (preparingSoundPlaying && prepareToExplodeSoundFx)
        prepareToExplodeSoundFx->Stop(0.0f);
    preparingSoundPlaying = false;
    Explode();
}

void HorlobombBody::TweenBodyScale(engine::Vec3 to, float duration) {
    TweenHelper::KillTweenIfPlaying(scaleTween);
    scaleTween = engine::Tweens::Scale(transform(), to, duration);
}

engine::Routine HorlobombBody::Shake() {
    isShaking = true;
    // The waits between squashes run 0.1, 0.08, 0.06, 0.04 and 0.02 s, then stay at 0.016. Each
    // squash picks 0.98 to 1.04 per axis.
    float d = 0.1f;
    engine::Random& random = engine::Random::Instance();
    while (countdown > 3.0f && explosionState != ExplosionState::EXPLODING &&
           explosionState != ExplosionState::EXPLODED) {
        co_await engine::WaitWhile{[this] { return isPaused; }};
        const float i = static_cast<float>(random.Range(98, 105)) / 100.0f;
        const float j = static_cast<float>(random.Range(98, 105)) / 100.0f;
        TweenBodyScale({i, j, 1.0f}, 0.1f);
        // Faster and faster, never below one frame.
        co_await engine::WaitForSeconds{std::max(d, 0.016f)};
        d -= 0.02f;
    }
    isShaking = false;
}

void HorlobombBody::ChangeOverheatScale(float m, float t) {
    engine::Random& random = engine::Random::Instance();
    const float a = static_cast<float>(random.Range(0, 10));
    const float b = static_cast<float>(random.Range(0, 10));
    // a and b run from 0 to 9, so each axis lies between 0.8 and 0.8 + 9 x 1 / 30 = 1.1 at first,
    // and reaches up to 1.19 once m is 1.3. Half of t lets the tween finish before the next one
    // starts.
    TweenBodyScale({0.8f + a * m / 30.0f, 0.8f + b * m / 30.0f, 1.0f}, t * 0.5f);
}

engine::Routine HorlobombBody::Overheat() {
    isOverheating = true;
    for (EnemySmokeFx* smoke : {smokeLeft.Get(), smokeRight.Get()})
        if (smoke != nullptr)
            smoke->FadeIn();
    float m = 1.0f;
    float p = 1.0f / 15.0f;
    while (explosionState != ExplosionState::EXPLODING && explosionState != ExplosionState::EXPLODED) {
        co_await engine::WaitWhile{[this] { return isPaused; }};
        if (engine::SpriteRenderer* bomb = BombSprite()) {
            TweenHelper::KillTweenIfPlaying(colorTween);
            colorTween = engine::Tweens::ColorTo(*bomb, red, 0.1f);
        }
        // The red phase shortens as m grows: 0.2 s at 1, 0.194 s at 1.03. The white phase starts
        // at about 0.067 s and loses 0.02 s a round, down to 0.016.
        const float t = std::max((1.0f - (m - 1.0f)) * 0.2f, 0.016f);
        ChangeOverheatScale(m, t);
        co_await engine::WaitForSeconds{t};
        ChangeOverheatScale(m, t);
        TweenHelper::KillTweenIfPlaying(colorTween);
        if (engine::SpriteRenderer* bomb = BombSprite())
            bomb->SetColor(white);
        co_await engine::WaitForSeconds{std::max(p, 0.016f)};
        m += 0.03f;
        p -= 0.02f;
    }
    if (engine::SpriteRenderer* bomb = BombSprite())
        bomb->SetColor(white);
    // Reached after Explode has ended the loop, so this scale replaces the 1 set there. A bomb set
    // off before it overheats does not pass here.
    transform().SetLocalScale(initialScale * HorlobombExplosionScale);
    isOverheating = false;
}

void HorlobombBody::Explode() {
    // One explosion per life, though both the timer and another bomb's blast can ask for it.
    if (explosionState != ExplosionState::NOT_READY && explosionState != ExplosionState::PREPARING_TO_EXPLOSE)
        return;
    // Set before the listener is called, so the bomb already counts as not alive and a nested call
    // returns above.
    explosionState = ExplosionState::EXPLODING;
    if (HorlobombCountdownText* text = CountdownText.Get())
        text->SetVisible(false);
    OnExplosionStarted();
    // A tween left running would write over the scale and colour set next.
    TweenHelper::KillTweenIfPlaying(scaleTween);
    TweenHelper::KillTweenIfPlaying(colorTween);
    if (engine::SpriteRenderer* bomb = BombSprite())
        bomb->SetColor(white);
    transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    HideSmokes();
    if (listener != nullptr)
        listener->OnExploding();
    if (ExplosionDeathFx* fx = deathFx.Get()) {
        fx->Listener = this;
        fx->Show();
    } else {
        // Without its effect the blast still ends.
        OnFxFirstTriggerReached(nullptr);
        OnFxEnded(nullptr);
    }
}

void HorlobombBody::OnFxFirstTriggerReached(AbstractFx* /*fx*/) {
    if (listener != nullptr)
        listener->OnExplosionHitFinished();
}

void HorlobombBody::OnFxEnded(AbstractFx* fx) {
    // A repeated end is ignored, so the listener hears of it once per explosion.
    if (explosionState != ExplosionState::EXPLODING)
        return;
    if (fx != nullptr)
        fx->Listener = nullptr;
    transform().SetLocalScale(initialScale);
    explosionState = ExplosionState::EXPLODED;
    if (listener != nullptr)
        listener->OnExplosionFinished();
}

HorlobombCountdownText* HorlobombBody::Text() const {
    return CountdownText.Get();
}

EnemySmokeFx* HorlobombBody::SmokeLeft() const {
    return smokeLeft.Get();
}

EnemySmokeFx* HorlobombBody::SmokeRight() const {
    return smokeRight.Get();
}

engine::SpriteRenderer* HorlobombBody::BombSprite() const {
    engine::GameObject* bomb = BombGameObject.Get();
    return bomb != nullptr ? bomb->GetComponent<engine::SpriteRenderer>() : nullptr;
}

} // namespace game
