#pragma once
// Makes an EMP pulse: its sound, its hit area (a circle trigger tagged "Emp" that enemies react to),
// its animation and a flash. The hit area stays enabled until every pulse fired has ended.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/CircleCollider2D.h"
#include "frame/fx/IFxListener.h"
#include "level/workers/EmpFx.h"

#include <memory>

namespace engine {
class GameObject;
} // namespace engine

namespace game {

class AbstractFx;
class SoundFxData;

class EmpGenerator : public engine::Component, public IFxListener {
public:
    static constexpr const char* TAG = "EmpGenerator";

    /// The flash shown with each pulse (an object carrying a FlashFx; set by the template).
    engine::Handle<engine::GameObject> FlashGameObject;
    /// Played with each pulse; may be absent.
    std::shared_ptr<SoundFxData> EmpSoundFx;

    int empCount() const { return empCount_; }
    bool IsHitAreaEnabled() const;
    /// Its object is active.
    bool IsActive() const;

    void GenerateEmp();
    void OnFxEnded(AbstractFx* fx) override;

    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::CircleCollider2D> empCollider;
    engine::Handle<EmpFx> empFx;
    engine::Handle<AbstractFx> flashFx;
    int empCount_ = 0;
};

} // namespace game
