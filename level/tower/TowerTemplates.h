#pragma once
// Registers the tower's object templates: "Floor" (a floor sprite with its centre flash and its
// left and right confetti) and "TowerShield" (one fever-shield piece, transparent, its animator
// disabled until the shield rises).

namespace game {

class TowerTemplates {
public:
    static constexpr const char* FLOOR = "Floor";
    static constexpr const char* TOWER_SHIELD = "TowerShield";
    static constexpr const char* SHIELD_SPRITE = "Towers/Shield/shield_piece";
    static constexpr const char* FLASH_SPRITE = "Towers/Effects/flash";
    static constexpr const char* CONFETTIS_SPRITE = "Towers/Effects/confettis";
    /// The floors' layer, shared with the decor: back decor stays below 0 and front decor above
    /// 2000, so the site sits between them. Each floor's order is FLOOR_SORTING_ORDER + its number.
    static constexpr const char* SORTING_LAYER = "Default";
    static constexpr int FLOOR_SORTING_ORDER = 100;
    /// The shield piece's idle shimmer.
    static constexpr const char* SHIELD_STATE = "TowerShield_shimmer";

    static void Register();
};

} // namespace game
