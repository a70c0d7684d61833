#pragma once
// The rows of the seven enemy learning scenarios in the narrative tutorial scene's table, and the
// alert background that the thief's and the saboteur's alarm openings show: a red wash over the
// whole screen, riding with the camera, switched off until the alarm.

#include "frontend/tutorial/NarrativeTutorialScenes.h"

#include <vector>

namespace game {

class EnemyLearningScenes {
public:
    static constexpr const char* ALERT_BACKGROUND = "AlertBackground";
    static constexpr const char* ALERT_BACKGROUND_SPRITE = "UI/HUD/alert_background";
    /// Above the decor and the site, under the heads-up display and the intern's canvas.
    static constexpr int ALERT_BACKGROUND_SORTING_ORDER = 2500;

    static const std::vector<NarrativeTutorialScenes::ControllerEntry>& Controllers();
    /// An inactive alert background under the camera.
    static engine::GameObject* BuildAlertBackground(engine::GameObject* camera);
};

} // namespace game
