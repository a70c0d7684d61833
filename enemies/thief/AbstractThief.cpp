/*
 * Drives the thief as a state machine whose moves are tween legs: StartLeg replaces the current
 * tween, and the end of a leg leads to the next step. Init prepares a life and OnEnable starts it,
 * so Init has to run first. After Arriving and OnArrived, StartSide and OnSideCompleted hand over
 * to each other round the target until AddStolenConstructionPoints reaches the escape threshold.
 * The two escape steps follow and end in OnEscapingComplete. ShowDeath cuts in on a fatal tap or a
 * blast. These steps share state, currentTweener, currentTimeScale and targetPosition.
 */
#include "enemies/thief/AbstractThief.h"

#include "enemies/effects/FlashFx.h"
#include "enemies/thief/IThiefListener.h"
#include "enemies/thief/ThiefDeathFx.h"
#include "enemies/thief/ThiefDebrisFx.h"
#include "enemies/thief/ThiefHelper.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "frame/core/LogManager.h"
#include "frame/fx/TweenHelper.h"
#include "rhythm/sfx/SoundFxData.h"
#include "rhythm/sfx/SoundFxRandomData.h"

#include <algorithm>

namespace game {

void AbstractThief::OnCreate() {
    AbstractEnemy::OnCreate();
    // The template gives the death effect an object of its own under the belly.
    if (engine::GameObject* belly = BellyGameObject.Get())
        deathFx = belly->GetComponentInChildren<ThiefDeathFx>(true);
    if (engine::GameObject* debris = DebrisFxGameObject.Get())
        debrisFx = debris->GetComponent<ThiefDebrisFx>();
    if (engine::GameObject* flash = FlashFxGameObject.Get())
        flashFx = flash->GetComponent<FlashFx>();
    steal1SoundFx = SoundFxData::LoadCopy(STEAL1_SOUND);
    steal2SoundFx = SoundFxData::LoadCopy(STEAL2_SOUND);
    steal3SoundFx = SoundFxData::LoadCopy(STEAL3_SOUND);
    flyOffSoundFx = SoundFxData::LoadCopy(FLY_OFF_SOUND);
}

void AbstractThief::Init(Position enemyOrigin, const EnemySpawnSettings& spawnSettings,
                         engine::GameObject* target, IThiefListener* listenerOfThief,
                         std::shared_ptr<const ThiefConfiguration> thiefConfiguration,
                         std::shared_ptr<const ThiefMkConfiguration> mkConfiguration,
                         int requiredPointsToBuildAFloor) {
    AbstractEnemy::Init(enemyOrigin, thiefConfiguration, mkConfiguration, listenerOfThief);
    thiefListener = listenerOfThief;
    // Moved only now, because the base Init above still needs the pointer.
    thiefMk = std::move(mkConfiguration);
    enemySpawnSettings.emplace(spawnSettings);
    targetGameObject = target;
    stolenConstructionPoints = 0;
    stolenScorePoints = 0;
    if (ThiefDeathFx* fx = deathFx.Get())
        fx->Init(thiefMk->Version);
    // A thief from the left circles clockwise, one from the right anticlockwise; the direction
    // then holds for the whole life.
    direction = enemyOrigin == Position::LEFT ? Direction::CLOCKWISE : Direction::ANTICLOCKWISE;
    const float r = static_cast<float>(requiredPointsToBuildAFloor);
    // The casts cut off fractions: a floor of 100 points gives 10, 15 and 20, while one of 4
    // points gives 0 for all three, so the first theft already triggers the escape.
    stolenConstructionPointsLoadedThreshold = static_cast<int>(r * 0.1f);
    stolenConstructionPointsHeavyThreshold = static_cast<int>(r * 0.15f);
    stolenConstructionPointsEscapeThreshold = static_cast<int>(r * 0.2f);
    // A reduction of 25 percent gives a time scale of 0.75.
    loadedTimeScale = 1.0f - static_cast<float>(thiefMk->Speed.AttackingLoadedReducePercentage) / 100.0f;
    heavyTimeScale = 1.0f - static_cast<float>(thiefMk->Speed.AttackingHeavyReducePercentage) / 100.0f;
    currentTimeScale = DEFAULT_TIME_SCALE;
    currentLifePoints = thiefMk->LifePoints;
    state = State::NONE;
    // No kill is needed here for a reused thief, since OnDisable has already stopped the last leg.
    currentTweener.reset();
    if (engine::GameObject* belly = BellyGameObject.Get())
        belly->transform().SetLocalScale({BELLY_INITIAL_SCALE, BELLY_INITIAL_SCALE, 1.0f});
}

void AbstractThief::OnEnable() {
    AbstractEnemy::OnEnable();
    // Without a configuration there has been no Init yet, and the legs would dereference a null
    // thiefMk.
    if (!thiefMk)
        return;
    // The position is read at the start of the life; later changes come only through UpdateMoving.
    // If the target is gone, the last known position stays.
    if (engine::GameObject* target = targetGameObject.Get())
        targetPosition = target->transform().position().xy();
    NotifyAppearance();
    Arriving();
}

void AbstractThief::OnDisable() {
    // A leg left running would go on moving a disabled thief and could call its completion step.
    TweenHelper::KillTweenIfPlaying(currentTweener);
    currentTweener.reset();
    AbstractEnemy::OnDisable();
}

// Starts the one movement that may run at a time. The old leg is killed first, so two tweens never
// pull the transform to different points. The new leg takes over currentTimeScale, which keeps a
// slowdown by loot or EMP alive across corners.
void AbstractThief::StartLeg(engine::Vec2 to, float speed, std::function<void()> onArrival) {
    TweenHelper::KillTweenIfPlaying(currentTweener);
    currentTweener = ThiefHelper::Instance().GetAttackStepTweener(transform(), to, speed, currentTimeScale);
    currentTweener->OnComplete(std::move(onArrival));
}

void AbstractThief::Arriving() {
    state = State::ARRIVING;
    const engine::Vec2 corner =
        ThiefHelper::Instance().GetStartAttackPoint(*enemySpawnSettings, targetPosition);
    // The corner is captured by value, so OnArrived judges the very point this leg aimed at.
    StartLeg(corner, static_cast<float>(Mk().Speed.Arriving), [this, corner] { OnArrived(corner); });
}

void AbstractThief::OnArrived(engine::Vec2 corner) {
    const ThiefHelper& helper = ThiefHelper::Instance();
    // The first side depends on the corner reached. Going clockwise, the top left corner starts
    // the top side and the bottom left corner starts the left side, upwards. Anticlockwise mirrors
    // this on the right.
    if (direction == Direction::CLOCKWISE) {
        if (helper.IsGoingToAttackTopLeftSide(corner, targetPosition))
            StartSide(State::ATTACKING_TOP_SIDE);
        else if (helper.IsGoingToAttackBottomLeftSide(corner, targetPosition))
            StartSide(State::ATTACKING_LEFT_SIDE);
    } else {
        if (helper.IsGoingToAttackTopRightSide(corner, targetPosition))
            StartSide(State::ATTACKING_TOP_SIDE);
        else if (helper.IsGoingToAttackBottomRightSide(corner, targetPosition))
            StartSide(State::ATTACKING_RIGHT_SIDE);
    }
    // A corner on the far side gives no side to attack: the thief waits there.
}

// Enters a side and flies to the corner where it ends in the current direction: the top side ends
// top right when clockwise and top left when anticlockwise. The state is set before the leg starts
// because OnSideCompleted reads it to choose the next side.
void AbstractThief::StartSide(State side) {
    state = side;
    const ThiefHelper& h = ThiefHelper::Instance();
    const engine::Vec2 t = targetPosition;
    const bool cw = direction == Direction::CLOCKWISE;
    engine::Vec2 to{};
    switch (side) {
    case State::ATTACKING_TOP_SIDE:
        to = cw ? h.GetTargetTopRightPoint(t) : h.GetTargetTopLeftPoint(t);
        break;
    case State::ATTACKING_RIGHT_SIDE:
        to = cw ? h.GetTargetBottomRightPoint(t) : h.GetTargetTopRightPoint(t);
        break;
    case State::ATTACKING_BOTTOM_SIDE:
        to = cw ? h.GetTargetBottomLeftPoint(t) : h.GetTargetBottomRightPoint(t);
        break;
    case State::ATTACKING_LEFT_SIDE:
        to = cw ? h.GetTargetTopLeftPoint(t) : h.GetTargetBottomLeftPoint(t);
        break;
    default:
        return;
    }
    StartLeg(to, static_cast<float>(Mk().Speed.AttackingNormalWeight), [this] { OnSideCompleted(); });
}

// Clockwise the order is top, right, bottom, left and top again; anticlockwise it is reversed. The
// round has no end of its own: only escape, death or disabling breaks it.
void AbstractThief::OnSideCompleted() {
    const bool cw = direction == Direction::CLOCKWISE;
    switch (state) {
    case State::ATTACKING_TOP_SIDE:
        StartSide(cw ? State::ATTACKING_RIGHT_SIDE : State::ATTACKING_LEFT_SIDE);
        break;
    case State::ATTACKING_RIGHT_SIDE:
        StartSide(cw ? State::ATTACKING_BOTTOM_SIDE : State::ATTACKING_TOP_SIDE);
        break;
    case State::ATTACKING_BOTTOM_SIDE:
        StartSide(cw ? State::ATTACKING_LEFT_SIDE : State::ATTACKING_RIGHT_SIDE);
        break;
    case State::ATTACKING_LEFT_SIDE:
        StartSide(cw ? State::ATTACKING_TOP_SIDE : State::ATTACKING_BOTTOM_SIDE);
        break;
    default:
        break;
    }
}

bool AbstractThief::IsOnASide() const {
    return state == State::ATTACKING_TOP_SIDE || state == State::ATTACKING_LEFT_SIDE ||
           state == State::ATTACKING_BOTTOM_SIDE || state == State::ATTACKING_RIGHT_SIDE;
}

// Restarts the current leg towards the same corner of the moved target. An escaping thief keeps
// its leg, as its goal was fixed when that step began; only the stored position changes.
void AbstractThief::UpdateMoving(engine::Vec2 position) {
    targetPosition = position;
    if (state == State::ARRIVING)
        Arriving();
    else if (IsOnASide())
        StartSide(state);
}

void AbstractThief::OnBeat() {
    // What remains are the four sides, so nothing is stolen on the way in or out. The thief only
    // reports its percentages here; its loot grows in AddStolenConstructionPoints.
    if (!thiefMk || state == State::NONE || state == State::ARRIVING || state == State::ESCAPING_FIRST_STEP ||
        state == State::ESCAPING_FINAL_STEP || state == State::KILLED)
        return;
    if (thiefListener != nullptr)
        thiefListener->OnThiefAttackingOnBeat(this, Mk().Damages.ConstructionPointsPercentage,
                                              Mk().Damages.SolidityPointsPercentage);
}

// Adds loot, then updates belly, sound and speed from the new total. With thresholds 10, 15 and
// 20, a total of 10 to 14 flies at the loaded scale, 15 to 19 at the heavy scale, and 20 or more
// starts the escape.
void AbstractThief::AddStolenConstructionPoints(int points) {
    LogManager::Instance().LogInfo(TAG(),
                                   "==> Add stolen construction points to thief : " + std::to_string(points));
    stolenConstructionPoints += points;
    const int total = stolenConstructionPoints;
    const int heavy = stolenConstructionPointsHeavyThreshold;
    // Growth ends at the heavy threshold, and the test for zero guards the division. With a
    // threshold of 15, a total of 6 gives a ratio of 0.4, so the belly goes to 0.6 + 0.4 = 1.0
    // wide and 0.6 + 0.32 = 0.92 high; 15 gives exactly the maxima 1.6 and 1.4.
    if (total <= heavy && heavy > 0) {
        const float r = static_cast<float>(total) / static_cast<float>(heavy);
        if (engine::GameObject* belly = BellyGameObject.Get()) {
            engine::Transform& t = belly->transform();
            if (t.localScale().x < BELLY_MAX_X_SCALE)
                engine::Tweens::ScaleX(t, std::min(BELLY_MAX_X_SCALE, BELLY_INITIAL_SCALE + r),
                                       BELLY_GROWTH_DURATION);
            if (t.localScale().y < BELLY_MAX_Y_SCALE)
                engine::Tweens::ScaleY(t,
                                       std::min(BELLY_MAX_Y_SCALE, std::max(BELLY_INITIAL_SCALE,
                                                                            BELLY_INITIAL_SCALE + 0.8f * r)),
                                       BELLY_GROWTH_DURATION);
        }
    }
    if (total <= stolenConstructionPointsEscapeThreshold)
        ShowSteal();
    if (total >= stolenConstructionPointsLoadedThreshold && total < heavy) {
        SetMovementTimeScale(loadedTimeScale);
    } else if (total >= heavy && total < stolenConstructionPointsEscapeThreshold) {
        SetMovementTimeScale(heavyTimeScale);
    } else if (total >= stolenConstructionPointsEscapeThreshold) {
        // Loot beyond the threshold is lost to the thief and to the site alike.
        stolenConstructionPoints = stolenConstructionPointsEscapeThreshold;
        // Only the stored scale changes, because the escape leg started below picks it up.
        currentTimeScale = DEFAULT_TIME_SCALE;
        // A thief already escaping is not on a side, so more loot cannot restart its escape.
        if (IsOnASide())
            StartEscapingFirstStep();
    }
}

// Stores the scale for the legs to come and also applies it to the one in flight.
void AbstractThief::SetMovementTimeScale(float scale) {
    currentTimeScale = scale;
    if (currentTweener)
        currentTweener->SetTimeScale(scale);
}

void AbstractThief::ShowSteal() {
    SoundFxData* sounds[3] = {steal1SoundFx.get(), steal2SoundFx.get(), steal3SoundFx.get()};
    // The turn goes on from the last steal of this object, whatever life it was in.
    lastStealSoundFxIndex = lastStealSoundFxIndex % 3 + 1;
    // The index runs 1, 2, 3, 1 and so on, hence the minus one for the array.
    if (SoundFxData* sound = sounds[lastStealSoundFxIndex - 1]; sound != nullptr && sound->Clip)
        sound->Play();
    // IsShown stays set until the next enabling, so the debris starts once per life.
    if (ThiefDebrisFx* debris = debrisFx.Get(); debris != nullptr && !debris->IsShown)
        debris->Show();
}

void AbstractThief::StartEscapingFirstStep() {
    state = State::ESCAPING_FIRST_STEP;
    const engine::Vec2 here = transform().localPosition().xy();
    const engine::Vec2 to = ThiefHelper::Instance().GetEscapeFirstStepPoint(here, targetPosition);
    StartLeg(to, static_cast<float>(Mk().Speed.EscapingFirstStep), [this] { StartEscapingFinalStep(); });
    // Set after StartLeg, which has just replaced currentTweener with the new leg.
    currentTweener->SetEase(engine::Ease::InOutQuad);
    if (ThiefDebrisFx* debris = debrisFx.Get())
        debris->Stop();
}

// The thief still counts as alive on this leg, so a tap or blast can kill it until the leg ends.
void AbstractThief::StartEscapingFinalStep() {
    state = State::ESCAPING_FINAL_STEP;
    if (flyOffSoundFx && flyOffSoundFx->Clip)
        flyOffSoundFx->Play();
    if (FlashFx* flash = flashFx.Get()) {
        flash->gameObject().SetActive(true);
        flash->Show();
    }
    for (engine::GameObject* mouth : {MouthTopGameObject.Get(), MouthBottomGameObject.Get()})
        if (mouth != nullptr)
            if (auto* renderer = mouth->GetComponent<engine::SpriteRenderer>())
                engine::Tweens::Fade(*renderer, 0.0f, MOUTH_FADE_DURATION)->SetEase(engine::Ease::Linear);
    const engine::Vec2 to = ThiefHelper::Instance().GetFinalEscapePoint(transform().position().xy());
    StartLeg(to, static_cast<float>(Mk().Speed.EscapingSecondStep), [this] { OnEscapingComplete(); });
}

void AbstractThief::OnEscapingComplete() {
    // The leg is over; with no tweener left, OnEmpFinished changes nothing.
    currentTweener.reset();
    if (thiefListener != nullptr)
        thiefListener->OnThiefEscaped(this);
    // The pooled object keeps its version and spawn time until its next Init.
    NotifyPlayerFailure(EnemyType::Thief);
}

// Each tap costs one life point: with 3 points, two taps hurt and the third kills. Zero is tested
// after the decrement, so a life has to start with at least 1 point. A dead thief ignores taps,
// which keeps its death from being shown twice.
void AbstractThief::OnFingerTap() {
    if (!IsAlive())
        return;
    if (hitSoundFx && !hitSoundFx->Clips.empty())
        hitSoundFx->Play();
    --currentLifePoints;
    if (currentLifePoints == 0) {
        if (killSoundFx && killSoundFx->Clip)
            killSoundFx->Play();
        ShowDeath(deathFx.Get());
    } else {
        NotifyHurt();
    }
}

// A blast kills at once, whatever life points are left.
void AbstractThief::OnHorlobombExploded() {
    if (IsAlive())
        ShowDeath(deathFx.Get());
}

void AbstractThief::ShowDeath(EnemyDeathFx* fx) {
    // Set first, so that IsAlive is false and taps, beats and blasts are ignored from here on.
    // Killing the leg then keeps a dead thief from reaching its next side or escaping.
    state = State::KILLED;
    TweenHelper::KillTweenIfPlaying(currentTweener);
    currentTweener.reset();
    if (ThiefDebrisFx* debris = debrisFx.Get())
        debris->Stop();
    AbstractEnemy::ShowDeath(fx);
}

void AbstractThief::OnWillBeDestroyed() {
    NotifyPlayerSuccess(EnemyType::Thief);
    if (thiefListener != nullptr)
        thiefListener->OnThiefWillBeDestroyedByPlayer(this);
}

void AbstractThief::OnEmpStarted() {
    SetMovementTimeScale(EMP_REDUCE_SPEED_PERCENTAGE);
}

void AbstractThief::OnEmpFinished() {
    if (currentTweener)
        SetMovementTimeScale(DEFAULT_TIME_SCALE);
}

engine::Collider2D* AbstractThief::GetCollider() {
    return GetComponent<engine::CircleCollider2D>();
}

engine::Vec2 AbstractThief::GetSize() {
    engine::Vec2 size{};
    if (engine::GameObject* mouth = MouthBottomGameObject.Get())
        if (auto* renderer = mouth->GetComponent<engine::SpriteRenderer>())
            size = renderer->drawnSize();
    if (engine::GameObject* belly = BellyGameObject.Get())
        if (auto* renderer = belly->GetComponent<engine::SpriteRenderer>()) {
            const float s = belly->transform().localScale().x;
            size.x += renderer->drawnSize().x * s;
            size.y += renderer->drawnSize().y * s;
        }
    return size;
}

} // namespace game
