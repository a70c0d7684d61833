/*
 * Passes registration on to one class per front-end area, so that the registry knows their scenes
 * by name; a new area needs a call of its own here.
 */
#include "frontend/FrontendScenes.h"

#include "frontend/calibration/CalibrationScenes.h"
#include "frontend/credits/CreditsScenes.h"
#include "frontend/home/HomeScenes.h"
#include "frontend/map/MapScenes.h"
#include "frontend/splash/SplashScenes.h"
#include "frontend/tutorial/NarrativeTutorialScenes.h"
#include "frontend/tutorial/TutorialScenes.h"

namespace game {

void FrontendScenes::Register() {
    SplashScenes::Register();
    HomeScenes::Register();
    CreditsScenes::Register();
    CalibrationScenes::Register();
    MapScenes::Register();
    NarrativeTutorialScenes::Register();
    TutorialScenes::Register();
}

} // namespace game
