#pragma once
// The zapper's object templates "Enemies/ZapperMk1.prefab" to "Enemies/ZapperMk3.prefab" (a round
// tech drone with a gun, its bounce sensor, its wide attack sight, the gun flash and its death
// burst) and the ball "Enemies/ZapperBall.prefab". Called once at start-up, after EnemiesTemplates.

namespace game {

class ZapperTemplates {
public:
    static constexpr const char* BODY_SPRITE = "Enemies/Zapper/zapper_body";
    static constexpr const char* EYES_SPRITE = "Enemies/Zapper/zapper_eyes_closed";
    static constexpr const char* BALL_SPRITE = "Enemies/Zapper/zapper_ball";
    static constexpr const char* SHOOT_SPRITE = "Enemies/Zapper/zapper_shoot";
    static constexpr const char* BALL_HIT_SPRITE = "Enemies/Zapper/zapper_ball_hit";
    static constexpr const char* DEATH_SPRITE = "Enemies/Zapper/zapper_death";
    /// World units of the body, of the bounce sensor and of the attack sight.
    static constexpr float BODY_SIZE = 1.2f;
    static constexpr float REBOUND_RADIUS = 0.6f;
    static constexpr float SIGHT_RADIUS = 3.0f;
    /// Seconds of the gun flash and of the moment the ball leaves.
    static constexpr float SHOOT_DURATION = 0.3f;
    static constexpr float SHOOT_READY_TIME = 0.12f;
    static constexpr float DEATH_DURATION = 0.5f;

    static void Register();
};

} // namespace game
