#pragma once
// The thief's object templates "Enemies/ThiefMk1.prefab" to "Enemies/ThiefMk3.prefab": a round
// body with two rotating mouths in front, a belly that swells with the loot, its debris, flash,
// death burst, engine and dust. Called once at start-up, after EnemiesTemplates.

namespace game {

class ThiefTemplates {
public:
    static constexpr const char* BODY_SPRITE = "Enemies/Thief/thief_body";
    static constexpr const char* EYES_SPRITE = "Enemies/Thief/thief_eyes_closed";
    static constexpr const char* BELLY_SPRITE = "Enemies/Thief/thief_belly";
    static constexpr const char* MOUTH_SPRITE = "Enemies/Thief/thief_mouth";
    static constexpr const char* DEBRIS_SPRITE = "Enemies/Thief/thief_debris";
    static constexpr const char* DEATH_SPRITE = "Enemies/Thief/thief_death";
    static constexpr const char* FLASH_SPRITE = "EMP/flash";
    /// World units of the body and of the tap circle.
    static constexpr float BODY_SIZE = 1.3f;
    static constexpr float COLLIDER_RADIUS = 0.75f;
    /// Seconds of the death burst and of its explosion frame.
    static constexpr float DEATH_DURATION = 0.5f;
    static constexpr float DEATH_EXPLOSION_TIME = 0.25f;

    static void Register();
};

} // namespace game
