/*
 * Serves the levels' scoring helper from the current engine's local storage and loads its table
 * during construction.
 */
#include "rhythm/scoring/LevelsScoringSystemHelper.h"

#include "engine/core/Engine.h"

namespace game {

LevelsScoringSystemHelper& LevelsScoringSystemHelper::Instance() {
    return engine::Engine::Current().Local<LevelsScoringSystemHelper>();
}

LevelsScoringSystemHelper::LevelsScoringSystemHelper() {
    LoadScoringSystem();
}

} // namespace game
