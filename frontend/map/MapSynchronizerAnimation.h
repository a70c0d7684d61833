#pragma once
// The map's robot: a skeletal armature that stands at the chosen level, hops to a button at a
// speed, or follows the road to a level just unlocked, facing the way it goes.

#include "engine/anim/Armature.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec3.h"
#include "frame/touch/IDirectionChangeListener.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Tweener;
} // namespace engine

namespace game {

class MapSynchronizerAnimation : public engine::Component, public IDirectionChangeListener {
public:
    static constexpr const char* TAG = "MapSynchronizerAnimation";
    static constexpr const char* ANIM_FACE = "bounce_face_R";
    static constexpr const char* ANIM_BACK = "bounce_back_L";
    static constexpr const char* SKELETON_PREFIX = "MapSynchronizer/synchronisateur_";
    static constexpr const char* ARMATURE_NAME = "MapSynchronizerArmature";

    /// Settable in the scene.
    float Scale = 1.0f;
    int SortingOrder = 2010;

    void OnCreate() override;
    void OnStart() override;

    /// `speed` in world units per second, or 0 to jump there (no callback then).
    void GoTo(engine::Vec3 position, float speed, std::function<void()> callback = nullptr);
    /// Along the road's points but the last, then to the stop; faces `levelPosition` at the end.
    void FollowTrail(const std::vector<engine::Vec3>& trailPoints, float speed, engine::Vec3 stopPosition,
                     engine::Vec3 levelPosition, std::function<void()> callback = nullptr);
    void PlayAnimation(std::string_view animationName);

    void OnHorizontalDirectionChanged(HorizontalDirection direction) override;
    void OnVerticalDirectionChanged(VerticalDirection direction) override;

    engine::Armature* armature() const { return armature_.Get(); }
    bool IsMoving() const { return move != nullptr; }

private:
    void HandleMoveDone(engine::Vec3 position, const std::function<void()>& callback);
    /// Climbing shows the back, turned when heading right; coming down the face, turned when
    /// heading left; neither keeps the animation, unturned.
    void FaceTheWayItGoes();
    void SetMirrored(bool mirrored);
    void StopMove();

    engine::Handle<engine::Armature> armature_;
    HorizontalDirection horizontalDirection = HorizontalDirection::NONE;
    VerticalDirection verticalDirection = VerticalDirection::NONE;
    std::shared_ptr<engine::Tweener> move;
};

} // namespace game
