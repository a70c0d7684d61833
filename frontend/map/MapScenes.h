#pragma once
// The map scene ("MapScene"): the city map with one button per level, the robot, the heads-up
// display and its popups; and the object template "LevelDescriptionPanel".

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/render/PostProcessLayer.h"

#include <span>

namespace game {

class MapScenes {
public:
    static constexpr const char* CONTROLLER = "MapLevelSelector";
    static constexpr const char* LEVEL_BUTTON_PREFIX = "LevelButton";
    static constexpr int LEVEL_BUTTONS = 24;
    /// The map picture in world units: the screen's width, two screens high and then some.
    static constexpr float MAP_WIDTH = 10.8f;
    static constexpr float MAP_HEIGHT = 41.0f;

    static constexpr const char* MAP_PICTURE = "UI/Map/Map";
    static constexpr const char* BUTTON_UNLOCKED = "UI/Map/LevelUnlocked";
    static constexpr const char* BUTTON_LOCKED_MEDALS = "UI/Map/LevelLockedByMedals";
    static constexpr const char* BUTTON_LOCKED_TUTORIAL = "UI/Map/LevelLockedByTutorial";
    static constexpr const char* MEDAL_FEVER_GLOW = "UI/Map/MedalFeverGlow";
    static constexpr const char* HALO = "UI/Map/LevelHalo";
    /// The badges of the two replay buttons that have no enemy alert picture.
    static constexpr const char* TUTORIAL_GAMEPLAY = "UI/Map/TutorialGameplay";
    static constexpr const char* TUTORIAL_SABOTEUR = "UI/Map/TutorialSaboteur";
    /// World units: a replay button's width, and its distance beside its level's button.
    static constexpr float TUTORIAL_BUTTON_SIZE = 0.9f;
    static constexpr float TUTORIAL_BUTTON_OFFSET = 1.35f;
    /// World units: a level button's width.
    static constexpr float LEVEL_BUTTON_SIZE = 1.3f;
    /// The box kept free for the robot about where it stands, in world units, its bounce and a
    /// margin included (the map's tests hold the drawn robot to what it must not hide).
    static constexpr float ROBOT_HALF_WIDTH = 0.42f;
    static constexpr float ROBOT_BOTTOM = -0.07f;
    static constexpr float ROBOT_TOP = 1.61f;
    /// Where the robot stands from its level's button: on its rim, or beside it, outwards.
    static constexpr engine::Vec2 ROBOT_ON_TOP{0.0f, 0.65f};
    static constexpr engine::Vec2 ROBOT_BESIDE{1.1f, -0.85f};
    static constexpr const char* HUD_BAR = "UI/Map/TopBar";
    static constexpr const char* BACK_BUTTON = "UI/Map/BackButton";
    static constexpr const char* PANEL_TOP = "UI/Map/PanelTop";
    /// The panel without its title strip, for a message that has no title.
    static constexpr const char* PANEL_PLAIN = "UI/Map/PanelPlain";
    static constexpr const char* PANEL_BOTTOM = "UI/Map/PanelBottom";
    static constexpr const char* PANEL_HARD_GLOW = "UI/Map/PanelHardGlow";
    static constexpr const char* HARD_SMOKE = "UI/Map/HardSmoke";
    static constexpr const char* PANEL_EYES = "UI/Map/PanelEyes";
    static constexpr const char* PANEL_STARS = "UI/Map/Stars";
    static constexpr const char* PANEL_SCORE_PLATE = "UI/Map/ScorePlate";
    static constexpr const char* PLAY_BUTTON = "UI/Map/PlayButton";

    /// Where level n's button stands on the map.
    static engine::Vec3 ButtonPosition(int levelNumber);
    /// Where the replay button beside level n's button stands: on the side away from the road's bend.
    static engine::Vec3 TutorialButtonPosition(int levelNumber);
    /// Where the robot stands at level n: on top of its button, unless it would hide another level's
    /// button or a replay button there (where the road climbs steeply); then beside it, outwards.
    /// `tutorialLevels` are the levels with a replay button.
    static engine::Vec3 RobotStop(int levelNumber, std::span<const int> tutorialLevels);
    /// The map camera's post-processing look in the hard campaign.
    static engine::PostProcessLayer::Settings HardModeLook();
    static void Register();
};

} // namespace game
