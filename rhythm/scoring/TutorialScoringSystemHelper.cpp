/*
 * Serves the tutorials' scoring helper from the current engine's local storage, with its table
 * loaded during construction.
 */
#include "rhythm/scoring/TutorialScoringSystemHelper.h"

#include "engine/core/Engine.h"

namespace game {

TutorialScoringSystemHelper& TutorialScoringSystemHelper::Instance() {
    return engine::Engine::Current().Local<TutorialScoringSystemHelper>();
}

TutorialScoringSystemHelper::TutorialScoringSystemHelper() {
    LoadScoringSystem();
}

} // namespace game
