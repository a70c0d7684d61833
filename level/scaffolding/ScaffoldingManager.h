#pragma once
// The moving structure on top of the tower where the workers build. It sits on the ground at the
// start, climbs to the new top after each floor, shows a face that judges the player's rhythm,
// sets its smoke and projectile rates from each measure's grade, flashes a halo on request and
// flies off the top of the screen when the level is won. The camera and the horlobomb follow its
// top. Its points are shown by the ScaffoldingGaugeManager it carries.
//
// Expects on its object (the "Scaffolding" template builds all of it): a BoxCollider2D (its height
// is the scaffolding's height) and a Rigidbody2D; the scene objects below set before creation.
// Init reads what the creation step found, so it is called once the creation hooks have run
// (after Instantiate returns, or after the scene build).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "frame/cameras/AbstractTargetToFollow.h"
#include "frame/core/LogManager.h"
#include "level/scaffolding/ScaffoldingGaugeManager.h"
#include "rhythm/scoring/PerformanceGrade.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Sequence;
class Tweener;
} // namespace engine

namespace game {

class IScaffoldingManagerListener;

class ScaffoldingManager : public AbstractTargetToFollow {
public:
    static constexpr std::string_view TAG = "ScaffoldingManager";
    /// Seconds the damage face stays before the normal face comes back.
    static constexpr float DAMAGES_FEEDBACK_DURATION = 2.0f;
    /// Seconds of a lift to the new top.
    static constexpr float MOVE_UP_DURATION = 1.0f;
    /// Gap between the ground and the scaffolding's bottom at the start (world units).
    static constexpr float GROUND_MARGIN = 0.8f;
    /// Where the scaffolding flies to when it leaves, in screen heights.
    static constexpr float LEAVE_SCREEN_HEIGHT_FACTOR = 1.2f;

    float HaloFadeInDuration = 1.0f;
    engine::Ease HaloFadeInEase = engine::Ease::OutQuart;
    float HaloFadeOutDuration = 1.0f;
    engine::Ease HaloFadeOutEase = engine::Ease::InQuart;

    /// Set in the scene: the structure sprite, its halo sprite, the face sprite, the two particle effects.
    engine::Handle<engine::GameObject> StructureGameObject;
    engine::Handle<engine::GameObject> StructureHaloGameObject;
    engine::Handle<engine::GameObject> FeedbackGameObject;
    engine::Handle<engine::GameObject> SmokeFxGameObject;
    engine::Handle<engine::GameObject> ProjectilsFxGameObject;

    /// Sprite resource paths of the faces.
    std::string MissPerformanceFeedbackSprite;
    std::string BadPerformanceFeedbackSprite;
    std::string GoodPerformanceFeedbackSprite;
    std::string GreatPerformanceFeedbackSprite;
    std::string PerfectPerformanceFeedbackSprite;
    std::string NormalFeedbackSprite;
    std::string DamagesFeedbackSprite;

    /// Set in the scene: the gauge component.
    engine::Handle<game::ScaffoldingGaugeManager> ScaffoldingGaugeManager;

    /// Whether the halo keeps flashing.
    bool HaloFlashing = false;

    /// Finds the face sprite renderer and the two particle systems.
    void OnCreate() override;

    void Init(float groundPosition, bool canBuildFloor, IScaffoldingManagerListener* listener);
    /// Height of its collider in world units.
    float GetHeight() const;
    void StartConstruction();
    void StopConstruction();
    void AddPoints(int points, std::function<void()> callback);
    void RemovePoints(int points);
    void EnableFeverMode();
    void DisableFeverMode();
    /// Lifts the scaffolding onto the tower whose top is at `lastFloorPosition`.
    void MoveUp(engine::Vec3 lastFloorPosition);
    /// Smoke and projectile rates for a measure's grade; std::out_of_range naming "PerformanceGrade"
    /// for a value that is no grade.
    void SetShortPeriodPerformanceGrade(PerformanceGrade grade);
    void UpdateFaceAccordingToPerformance(PerformanceGrade grade);
    void ResetFaceFeedback();
    /// The damage face for 2 s, then the normal face.
    void ShowDamagesFeedback();
    void TurnHaloFlashingOnOff(bool enabled);
    /// Flies up to 1.2 screen heights (world y) over `duration` seconds, ease InBack.
    void LeaveConstruction(float duration);
    engine::Vec2 GetPosition() const;

    /// Where the last lift goes (x stays 0).
    engine::Vec3 GetTargetPosition() const { return targetPosition; }
    /// The face shown now (a sprite path), empty without a face renderer.
    std::string GetFaceSprite() const;
    /// The running halo sequence, null when none runs.
    std::shared_ptr<engine::Sequence> GetHaloSequence() const { return haloSequence; }
    engine::ParticleSystem* GetSmokeFx() const { return smokeFxEmission.Get(); }
    engine::ParticleSystem* GetProjectilsFx() const { return projectilsFxEmission.Get(); }

private:
    void SetFace(const std::string& sprite);
    engine::Routine ShowNormalFaceAfterDamages();
    void OnHaloSequenceComplete();

    engine::Vec3 targetPosition;
    IScaffoldingManagerListener* listener = nullptr;
    engine::Handle<engine::ParticleSystem> smokeFxEmission;
    engine::Handle<engine::ParticleSystem> projectilsFxEmission;
    LogManager& logManager = LogManager::Instance();
    engine::Handle<engine::SpriteRenderer> faceSprite;
    std::shared_ptr<engine::Sequence> haloSequence;
    /// The running lift; a new lift replaces it (two floors can be built within one lift).
    std::shared_ptr<engine::Tweener> moveUpTween;
};

} // namespace game
