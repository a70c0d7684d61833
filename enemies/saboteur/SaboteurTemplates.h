#pragma once
// The saboteur's object templates "Enemies/SaboteurMk0.prefab" to "Enemies/SaboteurMk5.prefab":
// the version's armature, its weak point on the chest, the flash and the defeat's effects, the
// Mk3's shield, the Mk4's armour and the Mk5's lightning. Called once at start-up, after
// EnemiesTemplates.

#include "engine/core/Vec2.h"

#include <array>

namespace game {

class SaboteurTemplates {
public:
    static constexpr const char* FRAME_SPRITE = "Saboteur/Weaknesses/GP_saboteur_frame";
    static constexpr const char* FLASH_SPRITE = "Saboteur/Fx/flash";
    static constexpr const char* LINE_SPRITE = "Saboteur/Fx/line";
    static constexpr const char* SPARKS_SPRITE = "Saboteur/Fx/sparks";
    static constexpr const char* PLATE_BURST_SPRITE = "Saboteur/Fx/plate_burst";
    static constexpr const char* LIGHTNING_SPRITE = "Saboteur/Fx/lightning";
    static constexpr const char* SHIELD_SPRITE = "Saboteur/Fx/flash";
    /// World units: the touch circle and its centre's height above the feet.
    static constexpr float COLLIDER_RADIUS = 1.1f;
    static constexpr float COLLIDER_HEIGHT = 1.3f;
    /// World units of the defeat's explosion picture before it swells.
    static constexpr float EXPLOSION_SIZE = 3.0f;
    /// Seconds of the electrocution and of its first trigger.
    static constexpr float ELECTROCUTION_DURATION = 1.2f;
    static constexpr float ELECTROCUTION_TRIGGER = 0.3f;

    /// Where the smokes sit, local to the saboteur's feet.
    static constexpr std::array<engine::Vec2, 6> SMOKE_POSITIONS = {
        {{-0.6f, 1.9f}, {0.5f, 2.1f}, {-0.2f, 2.5f}, {0.7f, 1.4f}, {-0.8f, 1.2f}, {0.1f, 1.7f}}};

    static void Register();
};

} // namespace game
