#pragma once
// A worker's EMP machine: a few loads shown as a row of lamps; firing spends one, and a spent load
// comes back NUMBER_OF_BEATS_EMP_RELOAD + 1 beats after its regeneration starts (beats of game time,
// not aligned with the music). Regeneration waits while the game is paused.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "level/workers/EmpGenerator.h"
#include "level/workers/EmpLoadsIndicator.h"

namespace engine {
class GameObject;
}

namespace game {

class LogManager;

class EmpMachine : public engine::Component {
public:
    static constexpr const char* TAG = "EmpMachine";
    static constexpr int NUMBER_OF_BEATS_EMP_RELOAD = 4;

    /// Set by the template.
    engine::Handle<engine::GameObject> EmpLoadsIndicatorGameObject;
    engine::Handle<engine::GameObject> EmpGeneratorGameObject;

    EmpMachine();

    /// Seconds of one beat of the level's tempo; the machine starts full.
    void Init(float beatDuration);
    /// Fires a pulse and spends a load.
    void ShowEMP();
    /// A load is left.
    bool IsEmpAvailable() const { return numberOfEmpRemaining > 0; }
    bool IsReloading() const { return empReloadTimer != -1; }
    bool HasFullLoad() const;

    int GetNumberOfEmpRemaining() const { return numberOfEmpRemaining; }
    int GetEmpReloadTimer() const { return empReloadTimer; }
    float GetBeatDuration() const { return beatDuration; }
    EmpLoadsIndicator* loadsIndicator() const { return empLoadsIndicator.Get(); }
    EmpGenerator* generator() const { return empGenerator.Get(); }

    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::Routine StartReloadEMP();

    engine::Handle<EmpLoadsIndicator> empLoadsIndicator;
    engine::Handle<EmpGenerator> empGenerator;
    float beatDuration = 0.0f;
    int numberOfEmpRemaining = 0;
    int empReloadTimer = -1;
    LogManager& logManager;
};

} // namespace game
