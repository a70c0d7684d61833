#pragma once
// The sniffer's object templates "Enemies/SnifferMk1.prefab" to "Enemies/SnifferMk3.prefab": a
// round, nose-first drone on a body that flies, falls and crashes, its death burst and explosion,
// its dust and, for Mk2 and Mk3, the swipe arrow with its turning copy and flash. Called once at
// start-up, after EnemiesTemplates.

namespace game {

class SnifferTemplates {
public:
    static constexpr const char* BODY_SPRITE = "Enemies/Sniffer/sniffer_body";
    static constexpr const char* DEATH_SPRITE = "Enemies/Sniffer/sniffer_death";
    static constexpr const char* EXPLOSION_SPRITE = "Enemies/Sniffer/sniffer_explosion";
    static constexpr const char* ARROW_SPRITE = "Enemies/Sniffer/sniffer_arrow";
    static constexpr const char* FLASH_SPRITE = "EMP/flash";
    /// World units of the drawn body and of its collider.
    static constexpr float BODY_WIDTH = 1.4f;
    static constexpr float BODY_HEIGHT = 1.1f;
    static constexpr float COLLIDER_WIDTH = 1.2f;
    static constexpr float COLLIDER_HEIGHT = 0.9f;
    /// Seconds of the death burst (and its explosion frame) and of the crash explosion.
    static constexpr float DEATH_DURATION = 0.5f;
    static constexpr float DEATH_EXPLOSION_TIME = 0.25f;
    static constexpr float EXPLOSION_DURATION = 0.6f;

    static void Register();
};

} // namespace game
