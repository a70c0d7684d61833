#pragma once
// A desolderer's strike and its attack detector: its trigger tells the body when it touches the
// scaffolding; shown, the strike stays where it was made while the desolderer moves on, then goes
// back under the desolderer at its own place.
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

private:
    engine::Handle<engine::GameObject> initialParent;
    engine::Vec3 initialPosition{};
};

} // namespace game
