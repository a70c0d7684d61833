#pragma once
// The dummy's object templates "Enemies/DummyMk1.prefab" to "Enemies/DummyMk3.prefab": a round
// puppet body with turning arms, its death burst and dust, on a capsule collider; and the tickle
// spark "Enemies/DummyTickleFx.prefab". Called once at start-up, after EnemiesTemplates.

namespace game {

class DummyTemplates {
public:
    static constexpr const char* BODY_SPRITE = "Enemies/Dummy/dummy_body";
    static constexpr const char* ARMS_SPRITE = "Enemies/Dummy/dummy_arms";
    static constexpr const char* DEATH_SPRITE = "Enemies/Dummy/dummy_death";
    static constexpr const char* TICKLE_SPRITE = "Enemies/Dummy/dummy_tickle";
    /// World units of the drawn body (its size is the dummy's) and of its collider.
    static constexpr float BODY_WIDTH = 1.0f;
    static constexpr float BODY_HEIGHT = 1.2f;
    /// Seconds of the death burst and its explosion frame, and of a tickle spark.
    static constexpr float DEATH_DURATION = 0.5f;
    static constexpr float DEATH_EXPLOSION_TIME = 0.25f;
    static constexpr float TICKLE_DURATION = 0.35f;

    static void Register();
};

} // namespace game
