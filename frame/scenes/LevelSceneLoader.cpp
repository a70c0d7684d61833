/*
 * Hands the map's choice to the next scene through shared data assets. A Set call writes the
 * record in place, and LoadLevelAsync then starts the load without passing any of it, so the
 * choice must be set first.
 */
#include "frame/scenes/LevelSceneLoader.h"

#include "engine/core/Engine.h"
#include "frame/scenes/SceneLoader.h"

namespace game {

LevelSceneLoader& LevelSceneLoader::Instance() {
    return engine::Engine::Current().Local<LevelSceneLoader>();
}

LevelSceneLoader::LevelSceneLoader() : sceneLoader(SceneLoader::Instance()) {}

void LevelSceneLoader::SetLevelToLoad(int gameLoopIndex, const std::string& levelName, int levelNumber,
                                      Difficulty difficulty) {
    // The asset is fetched only while the pointer is null, at first use or after
    // ResetCurrentLevelData.
    if (CurrentLevelData == nullptr)
        CurrentLevelData = &engine::DataAssets::Load<LevelData>(LevelData::NAME);
    CurrentLevelData->GameLoopIndex = gameLoopIndex;
    CurrentLevelData->LevelName = levelName;
    CurrentLevelData->LevelNumber = levelNumber;
    CurrentLevelData->Difficulty = difficulty;
}

std::shared_ptr<engine::AsyncOperation> LevelSceneLoader::LoadLevelAsync() {
    return sceneLoader.LoadSceneAsync(SceneLoader::SCENE_LEVEL);
}

void LevelSceneLoader::SetNarrativeTutorialToLoad(NarrativeTutorialData::Type type) {
    if (CurrentNarrativeTutorialData == nullptr)
        CurrentNarrativeTutorialData =
            &engine::DataAssets::Load<NarrativeTutorialData>(NarrativeTutorialData::NAME);
    CurrentNarrativeTutorialData->TutorialType = type;
}

// A null pointer means nothing was chosen yet. ResetNarrativeTutorialToLoad writes NONE and leaves
// the pointer set, so both have to be tested.
bool LevelSceneLoader::HasValidNarrativeTutorialData() const {
    return CurrentNarrativeTutorialData != nullptr &&
           CurrentNarrativeTutorialData->TutorialType != NarrativeTutorialData::Type::NONE;
}

} // namespace game
