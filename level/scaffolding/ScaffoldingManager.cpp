/*
 * Places the scaffolding on the ground, lifts it after each floor and shows feedback through its
 * face, particles and halo, while points and fever calls pass on to the gauge manager. OnCreate
 * caches the renderer and particle systems that the feedback methods use later, and parts that are
 * not set are skipped. The collider's height drives both the first placement and each lift, and
 * both also move the point the follower tracks. The running lift and halo sequence are kept so
 * that a new one can replace the old.
 */
#include "level/scaffolding/ScaffoldingManager.h"

#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "frame/cameras/ViewportUtils.h"
#include "frame/core/GameObjectUtils.h"
#include "frame/fx/FadeUtils.h"
#include "level/interfaces/IScaffoldingManagerListener.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace game {

namespace {

struct EmissionRates {
    float smoke;
    float projectils;
};

// The switch has no default label, so a compiler can warn when a new grade has no rates. The throw
// is reached only by a value outside the enumerators.
EmissionRates RatesFor(PerformanceGrade grade) {
    switch (grade) {
    case PerformanceGrade::MISS:
    case PerformanceGrade::BAD:
        return {2.0f, 5.0f};
    case PerformanceGrade::GOOD:
        return {4.0f, 10.0f};
    case PerformanceGrade::GREAT:
        return {10.0f, 30.0f};
    case PerformanceGrade::PERFECT:
        return {30.0f, 80.0f};
    }
    throw std::out_of_range("PerformanceGrade: no emission rates for value " +
                            std::to_string(static_cast<int>(grade)));
}

void SetObjectActive(engine::GameObject* object, bool active) {
    if (object != nullptr)
        object->SetActive(active);
}

} // namespace

void ScaffoldingManager::OnCreate() {
    if (engine::GameObject* feedback = FeedbackGameObject.Get())
        faceSprite = feedback->GetComponent<engine::SpriteRenderer>();
    if (engine::GameObject* smoke = SmokeFxGameObject.Get())
        smokeFxEmission = smoke->GetComponent<engine::ParticleSystem>();
    if (engine::GameObject* projectils = ProjectilsFxGameObject.Get())
        projectilsFxEmission = projectils->GetComponent<engine::ParticleSystem>();
    // Only a missing face is logged; without the particle systems, rate changes simply have no
    // effect.
    if (!faceSprite)
        logManager.LogError(TAG, "The feedback object has no sprite renderer");
}

void ScaffoldingManager::Init(float groundPosition, bool canBuildFloor,
                              IScaffoldingManagerListener* newListener) {
    listener = newListener;
    if (game::ScaffoldingGaugeManager* gauge = ScaffoldingGaugeManager.Get())
        gauge->Init(canBuildFloor);
    // A static body is not moved by gravity or collisions, which leaves its position to the code
    // and the tweens.
    if (auto* body = GetComponent<engine::Rigidbody2D>())
        body->SetBodyType(engine::RigidbodyType2D::Static);
    if (engine::GameObject* structure = StructureGameObject.Get()) {
        structure->SetActive(true);
        if (auto* sprite = structure->GetComponent<engine::SpriteRenderer>())
            FadeUtils::ShowSprite(*sprite);
    }

    const float h = GetHeight();
    engine::Vec3 position = transform().position();
    // Treats the position as the middle of the collider. With the ground at 0 and a height of 4,
    // the centre goes to 0.8 + 2 = 2.8 and the follower's target to the top, 4.8.
    position.y = groundPosition + GROUND_MARGIN + h / 2.0f;
    transform().SetPosition(position);
    targetPosition = engine::Vec3::zero();
    SetTargetPositionForFollower({0.0f, position.y + h / 2.0f, 0.0f});
}

float ScaffoldingManager::GetHeight() const {
    const engine::Vec2 size = GameObjectUtils::GetColliderSize(&gameObject());
    // NaN and both infinities give 0, so placement and lifts compute with finite heights.
    if (!std::isfinite(size.y)) {
        // Without a collider the scaffolding would be placed at minus infinity.
        logManager.LogError(TAG, "The scaffolding has no collider; its height is taken as 0");
        return 0.0f;
    }
    return size.y;
}

void ScaffoldingManager::StartConstruction() {
    SetObjectActive(SmokeFxGameObject.Get(), true);
    SetObjectActive(ProjectilsFxGameObject.Get(), true);
    if (game::ScaffoldingGaugeManager* gauge = ScaffoldingGaugeManager.Get())
        gauge->StartConstruction();
}

// Stops the effects only; the gauges stay as they are.
void ScaffoldingManager::StopConstruction() {
    SetObjectActive(SmokeFxGameObject.Get(), false);
    SetObjectActive(ProjectilsFxGameObject.Get(), false);
}

void ScaffoldingManager::AddPoints(int points, std::function<void()> callback) {
    // Without a gauge manager the points are dropped and the callback never runs.
    if (game::ScaffoldingGaugeManager* gauge = ScaffoldingGaugeManager.Get())
        gauge->AddPoints(points, std::move(callback));
}

void ScaffoldingManager::RemovePoints(int points) {
    if (game::ScaffoldingGaugeManager* gauge = ScaffoldingGaugeManager.Get())
        gauge->RemovePoints(points);
}

void ScaffoldingManager::EnableFeverMode() {
    if (game::ScaffoldingGaugeManager* gauge = ScaffoldingGaugeManager.Get())
        gauge->EnableFeverMode();
}

void ScaffoldingManager::DisableFeverMode() {
    if (game::ScaffoldingGaugeManager* gauge = ScaffoldingGaugeManager.Get())
        gauge->DisableFeverMode();
}

// With a height of 4 and the tower's top at 10, the follower goes to 12 and the scaffolding's
// centre to 11. Its bottom then sits at 9, so its lowest quarter overlaps the tower.
void ScaffoldingManager::MoveUp(engine::Vec3 lastFloorPosition) {
    const float h = GetHeight();
    const float t = lastFloorPosition.y;
    SetTargetPositionForFollower({0.0f, t + h / 2.0f, 0.0f});
    targetPosition = {0.0f, t + h / 4.0f, 0.0f};
    // Two live lifts would both drive y, the older one still pulling towards the lower floor.
    if (moveUpTween)
        moveUpTween->Kill();
    moveUpTween = engine::Tweens::MoveY(transform(), targetPosition.y, MOVE_UP_DURATION);
    // OutBack rises past the target and settles back on it. The callback reads targetPosition when
    // it fires, not the value at the time of this call.
    moveUpTween->SetEase(engine::Ease::OutBack)->OnComplete([this] {
        if (listener != nullptr)
            listener->OnScaffoldingMovedUp(targetPosition.xy());
    });
    // Reports the start of the lift, with the same target that the completion reports later.
    if (listener != nullptr)
        listener->OnScaffoldingMoveUp(targetPosition.xy());
}

void ScaffoldingManager::SetShortPeriodPerformanceGrade(PerformanceGrade grade) {
    logManager.LogVerbose(TAG, std::string("Short period rhythm performance grade : ") +
                                   std::string(EnumName(grade)));
    // Looked up before either effect is touched, so a throw leaves both rates unchanged.
    const EmissionRates rates = RatesFor(grade);
    if (engine::ParticleSystem* smoke = smokeFxEmission.Get())
        smoke->SetEmissionRate(rates.smoke);
    if (engine::ParticleSystem* projectils = projectilsFxEmission.Get())
        projectils->SetEmissionRate(rates.projectils);
}

void ScaffoldingManager::UpdateFaceAccordingToPerformance(PerformanceGrade grade) {
    logManager.LogInfo(TAG, std::string("Period rhythm performance grade : ") + std::string(EnumName(grade)));
    // Unlike the rates, a value that is no grade raises nothing here and leaves the face as it is.
    switch (grade) {
    case PerformanceGrade::MISS:
        SetFace(MissPerformanceFeedbackSprite);
        break;
    case PerformanceGrade::BAD:
        SetFace(BadPerformanceFeedbackSprite);
        break;
    case PerformanceGrade::GOOD:
        SetFace(GoodPerformanceFeedbackSprite);
        break;
    case PerformanceGrade::GREAT:
        SetFace(GreatPerformanceFeedbackSprite);
        break;
    case PerformanceGrade::PERFECT:
        SetFace(PerfectPerformanceFeedbackSprite);
        break;
    }
}

void ScaffoldingManager::ResetFaceFeedback() {
    // Ends a pending return from the damage face. It stops all routines of this component, so one
    // added later would be cut off here as well.
    StopAllRoutines();
    SetFace(NormalFeedbackSprite);
}

void ScaffoldingManager::ShowDamagesFeedback() {
    SetFace(DamagesFeedbackSprite);
    // Restarts the countdown on each hit: with hits at 0 s and 1.5 s, the damage face lasts until
    // 3.5 s. Without the stop, the first countdown would end it at 2 s.
    StopAllRoutines();
    StartRoutine(ShowNormalFaceAfterDamages());
}

engine::Routine ScaffoldingManager::ShowNormalFaceAfterDamages() {
    co_await engine::WaitForSeconds{DAMAGES_FEEDBACK_DURATION};
    SetFace(NormalFeedbackSprite);
}

// Switching off hides the halo at once but leaves the sequence alone; its completion sees the
// cleared flag and disposes of it.
void ScaffoldingManager::TurnHaloFlashingOnOff(bool enabled) {
    HaloFlashing = enabled;
    SetObjectActive(StructureHaloGameObject.Get(), enabled);
    if (!enabled)
        return;
    engine::GameObject* halo = StructureHaloGameObject.Get();
    engine::SpriteRenderer* sprite = halo != nullptr ? halo->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (sprite == nullptr)
        return;
    // A second switch-on while a sequence still runs would leave two sequences restarting each
    // other's fades for ever: the old one goes.
    if (haloSequence)
        haloSequence->Kill();
    // Starts transparent so that the fade in has something to show, whatever alpha the replaced
    // sequence left.
    sprite->SetColor(sprite->color().WithAlpha(0.0f));
    haloSequence = engine::Tweens::NewSequence();
    haloSequence->Append(FadeUtils::FadeSpriteIn(*sprite, HaloFadeInDuration, HaloFadeInEase));
    haloSequence->Append(FadeUtils::FadeSpriteOut(*sprite, HaloFadeOutDuration, HaloFadeOutEase));
    // Auto-kill is off because the completion restarts this same sequence. With the default
    // durations, one flash takes 1 + 1 = 2 s.
    haloSequence->SetTarget(sprite)->SetAutoKill(false)->OnComplete([this] { OnHaloSequenceComplete(); });
}

void ScaffoldingManager::OnHaloSequenceComplete() {
    if (!haloSequence)
        return;
    if (HaloFlashing) {
        haloSequence->Restart();
        return;
    }
    haloSequence->Kill();
    // Clears the pointer so that GetHaloSequence reports null once the flashing has ended.
    haloSequence.reset();
    SetObjectActive(StructureHaloGameObject.Get(), false);
}

void ScaffoldingManager::LeaveConstruction(float duration) {
    // An absolute world y, not an offset from the current position: a screen 10 units high gives
    // 12. InBack dips slightly before it climbs.
    const float y = LEAVE_SCREEN_HEIGHT_FACTOR * ViewportUtils::GetScreenSizeWorldDimensions().y;
    engine::Tweens::MoveY(transform(), y, duration)->SetEase(engine::Ease::InBack);
}

engine::Vec2 ScaffoldingManager::GetPosition() const {
    return transform().position().xy();
}

std::string ScaffoldingManager::GetFaceSprite() const {
    engine::SpriteRenderer* face = faceSprite.Get();
    return face != nullptr ? face->sprite() : std::string();
}

void ScaffoldingManager::SetFace(const std::string& sprite) {
    if (engine::SpriteRenderer* face = faceSprite.Get())
        face->SetSprite(sprite);
}

} // namespace game
