#pragma once
// A desolderer's strike and its attack detector: its trigger tells the body when it touches the
// scaffolding; shown, the strike stays where it was made while the desolderer moves on, then goes
// back under the desolderer at its own place. While the strike shows away from the body its detector
// reports no touch: the strike's own growth at the scaffolding's edge would otherwise start strike
// after strike, and it would never come back.
//
// Expects on its object: a box collider (a trigger) and the strike's sprite and animator.

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec3.h"
#include "frame/fx/AbstractFx.h"

namespace engine {
class BoxCollider2D;
class Transform;
} // namespace engine

namespace game {

class IDesoldererAttackListener;

class DesoldererAttack : public AbstractFx {
public:
    static constexpr const char* FX = "FX_desolderer_attack";
    static constexpr const char* SCAFFOLDING_TAG = "Scaffolding";

    IDesoldererAttackListener* AttackDetectorListener = nullptr;

    void OnCreate() override;
    void OnTriggerEnter(engine::Collider2D& other) override;
    void Show() override;
    void OnHitFxEnded() override;
    std::string GetFx() const override { return FX; }

    /// Hidden, back under the body at its own place, unturned, and detecting again.
    void ReturnToBody();
    /// True from Show() until the strike is back under the body.
    bool IsShownAway() const { return isShownAway; }

private:
    engine::Handle<engine::GameObject> initialParent;
    engine::Vec3 initialPosition{};
    bool isShownAway = false;
};

} // namespace game
