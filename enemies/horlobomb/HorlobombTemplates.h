#pragma once
// The horlobomb's object templates "Enemies/HorlobombMk1.prefab" to "Enemies/HorlobombMk3.prefab":
// a round bomb with a seven-segment countdown on its belly, closed eyes for its blinks, its blast
// circle and the circle that foresees it, the stun stars, the site debris, the push trail, the two overheat
// smokes and the explosion. Called once at start-up, after EnemiesTemplates.

namespace game {

class HorlobombTemplates {
public:
    static constexpr const char* BOMB_SPRITE = "Enemies/Horlobomb/horlobomb_bomb";
    static constexpr const char* EYES_SPRITE = "Enemies/Horlobomb/horlobomb_eyes_closed";
    static constexpr const char* SEGMENT_SPRITE = "Enemies/Horlobomb/horlobomb_segment";
    static constexpr const char* STUN_SPRITE = "Enemies/Horlobomb/horlobomb_stun";
    static constexpr const char* DEBRIS_SPRITE = "Enemies/Horlobomb/horlobomb_debris";
    static constexpr const char* TRAIL_SPRITE = "Enemies/Horlobomb/horlobomb_trail";
    /// World units of the bomb, of its box and of the blast before the version's multiplier.
    static constexpr float BOMB_SIZE = 1.3f;
    static constexpr float BOX_SIZE = 1.0f;
    static constexpr float BLAST_RADIUS = 0.5f;
    /// World units of the explosion picture before it swells.
    static constexpr float EXPLOSION_SIZE = 3.0f;

    static void Register();
};

} // namespace game
