#pragma once
// The desolderer's object templates "Enemies/DesoldererMk1.prefab" to "Enemies/DesoldererMk3.prefab":
// a skeletal body on a circle collider with its attack detector and strike below it, its death
// burst and dust, and its shield (a bubble and one ring per layer) with the flashes of a broken
// layer and of a regenerated shield. Called once at start-up, after EnemiesTemplates.

namespace game {

class DesoldererTemplates {
public:
    static constexpr const char* SHIELD_SPRITE = "Enemies/Desolderer/desolderer_shield";
    static constexpr const char* LAYER_SPRITE = "Enemies/Desolderer/desolderer_shield_layer";
    static constexpr const char* STRIKE_SPRITE = "Enemies/Desolderer/desolderer_strike";
    static constexpr const char* DEATH_SPRITE = "Enemies/Desolderer/desolderer_death";
    static constexpr const char* FLASH_SPRITE = "EMP/flash";
    /// World units of the body's tap circle and of the shield.
    static constexpr float COLLIDER_RADIUS = 0.7f;
    static constexpr float SHIELD_SIZE = 1.9f;
    /// World units each layer's ring adds to the width of the one inside it.
    static constexpr float LAYER_GROWTH = 0.26f;
    /// Seconds of the strike, of the death burst and of its explosion frame.
    static constexpr float STRIKE_DURATION = 0.4f;
    static constexpr float DEATH_DURATION = 0.5f;
    static constexpr float DEATH_EXPLOSION_TIME = 0.25f;

    static void Register();
};

} // namespace game
