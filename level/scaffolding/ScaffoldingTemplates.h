#pragma once
// Registers the "Scaffolding" template: the structure, halo and face sprites, the smoke and
// projectile particles, a box collider on a static body, the floor and shield gauges with their
// ScaffoldingGaugeManager, the fever burst, and the ScaffoldingManager wired to all of them. The
// root is tagged "Scaffolding" and on the "Scaffolding" layer (the collider the enemies look for).
// The halo, the two particle effects, the shield gauge and the fever burst start inactive; the
// structure is centred on the root, the face above its middle and the gauges on its bottom rail.

#include <string_view>

namespace game {

class ScaffoldingTemplates {
public:
    static constexpr std::string_view SCAFFOLDING = "Scaffolding";
    /// World size of the collider (units). The structure's art is 1.8 high; the collider is half of
    /// it, because the workers stand one collider height above the centre: on the top deck.
    static constexpr float WIDTH = 6.0f;
    static constexpr float HEIGHT = 0.9f;
    /// Sorting layer of every part; orders from SORTING_ORDER up (floors sit at 100 and above).
    static constexpr const char* SORTING_LAYER = "Decor";
    static constexpr int SORTING_ORDER = 400;

    static constexpr const char* STRUCTURE_SPRITE = "Scaffolding/scaffolding_structure";
    static constexpr const char* HALO_SPRITE = "Scaffolding/scaffolding_halo";
    static constexpr const char* NORMAL_FACE_SPRITE = "Scaffolding/face_normal";
    static constexpr const char* DAMAGES_FACE_SPRITE = "Scaffolding/face_damages";
    static constexpr const char* MISS_FACE_SPRITE = "Scaffolding/face_miss";
    static constexpr const char* BAD_FACE_SPRITE = "Scaffolding/face_bad";
    static constexpr const char* GOOD_FACE_SPRITE = "Scaffolding/face_good";
    static constexpr const char* GREAT_FACE_SPRITE = "Scaffolding/face_great";
    static constexpr const char* PERFECT_FACE_SPRITE = "Scaffolding/face_perfect";
    static constexpr const char* SMOKE_SPRITE = "Scaffolding/smoke_puff";
    static constexpr const char* PROJECTILE_SPRITE = "Scaffolding/projectile_nail";
    static constexpr const char* GAUGE_BAR_SPRITE = "Scaffolding/gauge_bar";
    static constexpr const char* FLOOR_GAUGE_FRAME_SPRITE = "Scaffolding/gauge_frame_floor";
    static constexpr const char* SHIELD_GAUGE_FRAME_SPRITE = "Scaffolding/gauge_frame_shield";
    /// Frames of the fever burst: this prefix and 01 to FEVER_FRAME_COUNT.
    static constexpr const char* FEVER_FRAME_PREFIX = "Scaffolding/fever_scaffolding_";
    static constexpr int FEVER_FRAME_COUNT = 6;

    static void Register();
};

} // namespace game
