#pragma once
// One level on the map: its number and best medals when playable, the medals still needed when
// locked by medals, a padlock when locked by a tutorial. The button is a world sprite with a
// collider on the layer "LevelButton"; its two texts sit on the map's label canvas and follow the
// button on screen. It is a MenuButton for its sounds: the map plays its click when it is chosen.

#include "engine/core/Handle.h"
#include "engine/core/Vec3.h"
#include "frame/records/LevelRewardType.h"
#include "frame/widgets/MenuButton.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class RichText;
class SpriteRenderer;
} // namespace engine

namespace game {

class LevelButton : public MenuButton {
public:
    static constexpr const char* MEDAL_GOLD = "UI/MedalThumbGold";
    static constexpr const char* MEDAL_SILVER = "UI/MedalThumbSilver";
    static constexpr const char* MEDAL_BRONZE = "UI/MedalThumbBronze";

    bool IsUnlocked = false;
    bool IsLockedByMedals = false;

    /// Set in the scene. World points of the road from the previous level to this one (may be empty).
    std::vector<engine::Vec3> TrailPoints;
    engine::Handle<engine::GameObject> SynchronizerStopGameObject;
    engine::Handle<engine::GameObject> UnlockedGameObject;
    engine::Handle<engine::GameObject> LockedByMedalsGameObject;
    engine::Handle<engine::GameObject> LockedByTutorialGameObject;
    engine::Handle<engine::SpriteRenderer> HighestMedalMediumGameObject;
    engine::Handle<engine::SpriteRenderer> HighestMedalHardGameObject;
    engine::Handle<engine::SpriteRenderer> HighestMedalHardFeverGameObject;
    /// The number (unlocked look) and the needed medals (medals-lock look), on the label canvas.
    engine::Handle<engine::RichText> levelNumberText;
    engine::Handle<engine::RichText> neededMedalsText;

    /// The button's sounds, then the look of its state.
    void OnStart() override;
    /// Keeps the texts over the button wherever the camera is.
    void OnLateUpdate() override;

    void InitUnlocked(int levelNumber, LevelRewardType highestWonRewardMedium,
                      LevelRewardType highestWonRewardHard);
    void InitLockedByMedals(int neededMedalsToUnlock, LevelRewardType highestWonRewardMedium,
                            LevelRewardType highestWonRewardHard);
    void InitLockedByTutorial();
    void SetContentVisibility();
    void ShowHighestMedal(engine::SpriteRenderer* medal, LevelRewardType highestWonReward, bool hard);

    /// "01" to "09", then "10" upwards.
    static std::string FormatLevelNumber(int levelNumber);

private:
    void FollowOnScreen(engine::RichText* text);
};

} // namespace game
