#pragma once
// Registers the object templates of the won-level celebration: "LevelCelebration" (its interface
// canvas with the counter, banner and ribbon, medals, rewards gauge and skip button, and in the
// world the nails and the citizens' container; inactive until the level starts the ceremony),
// "LevelAmbiance" (the party favours and the sunburst, inactive), the citizens' waves
// "Citizens/Wave01" to "Citizens/Wave03" and "FX/PartyFavors". Called once at start-up, and by tests.

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

class CelebrationTemplates {
public:
    static constexpr const char* LEVEL_CELEBRATION = "LevelCelebration";
    static constexpr const char* LEVEL_AMBIANCE = "LevelAmbiance";
    static constexpr const char* PARTY_FAVORS = "FX/PartyFavors";
    static constexpr const char* WAVES[3] = {"Citizens/Wave01", "Citizens/Wave02", "Citizens/Wave03"};

    static void Register();

    /// The level links the heads-up display's frame and the swipe detector after building it.
    static engine::GameObject* BuildLevelCelebration(engine::Transform* parent);
    static engine::GameObject* BuildLevelAmbiance(engine::Transform* parent);
    static engine::GameObject* BuildWave(int index, engine::Transform* parent);
    static engine::GameObject* BuildPartyFavors(engine::Transform* parent);
};

} // namespace game
