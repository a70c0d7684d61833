#pragma once
// Registers the workers' object templates: "Worker" (collider, animation, EMP machine with its
// lamps and pulse, sounds) and the pooled EMP mark "Hit/EmpHitFx.prefab". Called once at start-up,
// and by tests.

namespace game {

class WorkerTemplates {
public:
    static constexpr const char* WORKER = "Worker";
    static constexpr const char* SORTING_LAYER = "Characters";
    /// Above the worker's armature (1100).
    static constexpr int EMP_SORTING_ORDER = 1110;
    static constexpr const char* EMP_SOUND = "FX/Scripted/EmpPulse";
    static constexpr const char* NO_MORE_EMP_SOUND = "FX/Scripted/NoMoreEmp";
    static constexpr const char* MACHINE_SPRITE = "EMP/machine";
    static constexpr const char* LAMP_ON_SPRITE = "EMP/lamp_on";
    static constexpr const char* LAMP_OFF_SPRITE = "EMP/lamp_off";
    static constexpr const char* LAMP_FLASH_SPRITE = "EMP/lamp_flash";
    static constexpr const char* PULSE_SPRITE = "EMP/pulse";
    static constexpr const char* FLASH_SPRITE = "EMP/flash";
    static constexpr const char* HIT_SPRITE = "EMP/hit_emp";
    /// Lamps of each machine: its capacity.
    static constexpr int EMP_LOADS = 3;
    /// Radius of the worker's tap target, world units (the worker is about 1.6 tall).
    static constexpr float WORKER_COLLIDER_RADIUS = 0.8f;
    /// Reach of a pulse around the worker, world units.
    static constexpr float EMP_RADIUS = 3.0f;
    /// Seconds of the pulse animation and of the hit mark's animation.
    static constexpr float EMP_FX_DURATION = 0.5f;
    static constexpr float HIT_EMP_FX_DURATION = 0.6f;

    static void Register();
};

} // namespace game
