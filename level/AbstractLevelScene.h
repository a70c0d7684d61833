#pragma once
// Base of the scene controllers that show a level (the level, the map, the paged tutorial): reads
// the chosen level, loads a playable configuration and builds the decor.

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "frame/records/Difficulty.h"
#include "frame/records/PlayableConfig.h"
#include "frame/records/RhythmConfig.h"
#include "frame/scenes/SceneBase.h"

#include <string>

namespace game {

class IDecorBuilder;
class ILevelsProgression;
class JsonResourceLoader;
class LevelData;
class LevelSceneLoader;
class LogManager;

class AbstractLevelScene : public SceneBase {
public:
    static constexpr const char* TAG = "AbstractLevelScene";
    static constexpr const char* DEBUG_LEVEL_NAME = "Debug_level";

    AbstractLevelScene();

    /// Set in the scene: parents the decor and carries the background component.
    engine::Handle<engine::GameObject> BackgroundGameObject;

    /// The progression model and the decor builder; set by the concrete controller. Without a
    /// progression model configurations load straight from the content and no tutorial counts as
    /// started; without a decor builder no decor is built.
    ILevelsProgression* levelsProgressionManager = nullptr;
    IDecorBuilder* decorBuilder = nullptr;

    void OnStart() override;

    /// Takes the chosen level; in debug builds with none chosen, chooses the debug level first.
    virtual void LoadLevelData();

    /// "Level name is undefined" for no name; a loader's LoadException becomes
    /// "Level with name NAME couldn't be loaded", its cause logged as an error line before it.
    PlayableConfig LoadPlayableConfig(const std::string* configFilename, Difficulty difficulty);
    void LoadDecor(const PlayableDescription& description, bool parallax);
    /// Raises LoadException naming the level, the key and the value when the tempo, the measure,
    /// the step's beats or the number of steps is below 1.
    static void CheckRhythm(const std::string& configFilename, const RhythmConfig& rhythm);

    /// The level to play, or null.
    LevelData* levelData = nullptr;

protected:
    LogManager& logManager;
    LevelSceneLoader& levelSceneLoader;
    JsonResourceLoader* jsonResourceLoader = nullptr;
};

} // namespace game
