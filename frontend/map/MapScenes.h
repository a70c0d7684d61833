#pragma once
// The map scene ("MapScene"): the city map with one button per level, the robot, the heads-up
// display and its popups; and the object template "LevelDescriptionPanel".

#include "engine/core/Vec3.h"
#include "engine/render/PostProcessLayer.h"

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
    static constexpr const char* HUD_BAR = "UI/Map/TopBar";
    static constexpr const char* BACK_BUTTON = "UI/Map/BackButton";
    static constexpr const char* PANEL_TOP = "UI/Map/PanelTop";
    static constexpr const char* PANEL_BOTTOM = "UI/Map/PanelBottom";
    static constexpr const char* PANEL_HARD_GLOW = "UI/Map/PanelHardGlow";
    static constexpr const char* HARD_SMOKE = "UI/Map/HardSmoke";
    static constexpr const char* PANEL_EYES = "UI/Map/PanelEyes";
    static constexpr const char* PANEL_STARS = "UI/Map/Stars";
    static constexpr const char* PANEL_SCORE_PLATE = "UI/Map/ScorePlate";
    static constexpr const char* PLAY_BUTTON = "UI/Map/PlayButton";

    /// Where level n's button stands on the map.
    static engine::Vec3 ButtonPosition(int levelNumber);
    /// The map camera's post-processing look in the hard campaign.
    static engine::PostProcessLayer::Settings HardModeLook();
    static void Register();
};

} // namespace game
