#pragma once
// Carries the level (and the narrative tutorial replay) chosen on the map to the scenes loaded
// after it, in the run-time records "CurrentLevel" and "CurrentNarrativeTutorial", and loads the
// level scene.

#include "engine/core/AsyncOperation.h"
#include "frame/records/Difficulty.h"
#include "frame/scenes/LevelData.h"
#include "frame/scenes/NarrativeTutorialData.h"

#include <memory>
#include <string>

namespace game {

class SceneLoader;

class LevelSceneLoader {
public:
    static constexpr const char* TAG = "LevelSceneLoader";

    static LevelSceneLoader& Instance();
    LevelSceneLoader();

    /// The chosen level; null until a level is first chosen in the run (or after a reset).
    LevelData* CurrentLevelData = nullptr;
    /// The chosen narrative tutorial; null until one is first chosen.
    NarrativeTutorialData* CurrentNarrativeTutorialData = nullptr;

    /// Loads "CurrentLevel" into CurrentLevelData when it is null, then sets its four fields.
    void SetLevelToLoad(int gameLoopIndex, const std::string& levelName, int levelNumber,
                        Difficulty difficulty);
    void ResetCurrentLevelData() { CurrentLevelData = nullptr; }
    /// The asynchronous load of "LevelScene" through the scene loader.
    std::shared_ptr<engine::AsyncOperation> LoadLevelAsync();
    std::shared_ptr<engine::AsyncOperation> ReloadScene() { return LoadLevelAsync(); }

    /// Loads "CurrentNarrativeTutorial" into CurrentNarrativeTutorialData when it is null, then sets its
    /// type.
    void SetNarrativeTutorialToLoad(NarrativeTutorialData::Type type);
    void ResetNarrativeTutorialToLoad() { SetNarrativeTutorialToLoad(NarrativeTutorialData::Type::NONE); }
    bool HasValidNarrativeTutorialData() const;

private:
    SceneLoader& sceneLoader;
};

} // namespace game
