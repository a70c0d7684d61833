/*
 * Holds the number of loads and refills it one at a time, while the indicator mirrors that number
 * in lamps and the generator makes the pulse. Init sets the beat and fills the machine from the
 * lamp count, so OnCreate must have found the indicator before. From then on, OnUpdate starts a
 * reload routine whenever a load is missing and none is running; empReloadTimer is both the
 * routine's beat counter and, at -1, the sign that it is idle.
 */
#include "level/workers/EmpMachine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "frame/core/LogManager.h"
#include "level/workers/EmpGenerator.h"
#include "level/workers/EmpLoadsIndicator.h"

#include <string>

namespace game {

EmpMachine::EmpMachine() : logManager(LogManager::Instance()) {}

void EmpMachine::OnCreate() {
    if (engine::GameObject* indicator = EmpLoadsIndicatorGameObject.Get())
        empLoadsIndicator = indicator->GetComponent<EmpLoadsIndicator>();
    if (engine::GameObject* generatorObject = EmpGeneratorGameObject.Get())
        empGenerator = generatorObject->GetComponent<EmpGenerator>();
}

void EmpMachine::Init(float duration) {
    beatDuration = duration;
    EmpLoadsIndicator* indicator = empLoadsIndicator.Get();
    numberOfEmpRemaining = indicator != nullptr ? indicator->GetCount() : 0;
}

// Without an indicator the capacity counts as 0, which matches the 0 loads set by Init, so no
// reload starts.
bool EmpMachine::HasFullLoad() const {
    EmpLoadsIndicator* indicator = empLoadsIndicator.Get();
    return numberOfEmpRemaining == (indicator != nullptr ? indicator->GetCount() : 0);
}

// Spends a load without checking that one is left, so callers ask IsEmpAvailable first; at 0 the
// count would drop to -1.
void EmpMachine::ShowEMP() {
    if (EmpGenerator* generatorComponent = empGenerator.Get())
        generatorComponent->GenerateEmp();
    --numberOfEmpRemaining;
    if (EmpLoadsIndicator* indicator = empLoadsIndicator.Get())
        indicator->RemoveLoad(beatDuration * 0.5f);
    logManager.LogVerbose(TAG, "EMP remaining : " + std::to_string(numberOfEmpRemaining));
}

void EmpMachine::OnUpdate() {
    // A machine never initialised has no beat to count.
    if (beatDuration <= 0.0f || engine::Time::timeScale() == 0.0f || IsReloading() || HasFullLoad())
        return;
    logManager.LogVerbose(TAG, "Start EMP reloading...");
    StartRoutine(StartReloadEMP());
}

// The timer goes from 0 to 4 over four beats, the next lamp grows during the fifth, and the load
// arrives when that beat ends. With a beat of 0.5 s, this takes 2.5 s.
engine::Routine EmpMachine::StartReloadEMP() {
    while (true) {
        if (empReloadTimer == -1) {
            empReloadTimer = 0;
        } else if (empReloadTimer == NUMBER_OF_BEATS_EMP_RELOAD) {
            if (EmpLoadsIndicator* indicator = empLoadsIndicator.Get())
                indicator->ShowEmpLoadRegeneration(beatDuration);
        }
        co_await engine::WaitForSeconds{beatDuration};
        if (empReloadTimer > NUMBER_OF_BEATS_EMP_RELOAD - 1) {
            ++numberOfEmpRemaining;
            if (EmpLoadsIndicator* indicator = empLoadsIndicator.Get())
                indicator->AddLoad(beatDuration * 0.5f);
            empReloadTimer = -1;
            logManager.LogVerbose(TAG, "EMP reloading is done !");
            co_await engine::NextFrame{};
            co_return;
        }
        ++empReloadTimer;
        logManager.LogVerbose(TAG, "EMP reloading in progress...");
    }
}

} // namespace game
