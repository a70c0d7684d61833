/*
 * Takes a level from the player's choice to data a scene controller can use. OnStart calls the
 * virtual LoadLevelData, and a LoadException from it ends the controller. Derived controllers then
 * call LoadPlayableConfig, which also checks the rhythm values, and LoadDecor. The progression
 * model and decor builder are optional, and their absence is handled at the point of use.
 */
#include "level/AbstractLevelScene.h"

#include "engine/core/Log.h"
#include "frame/core/DebugUtils.h"
#include "frame/core/LoadException.h"
#include "frame/core/LogManager.h"
#include "frame/records/JsonResourceLoader.h"
#include "frame/records/LevelDescription.h"
#include "frame/records/PlayableConfigLoader.h"
#include "frame/scenes/LevelSceneLoader.h"
#include "level/interfaces/IDecorBuilder.h"
#include "level/interfaces/ILevelsProgression.h"

namespace game {

AbstractLevelScene::AbstractLevelScene()
    : logManager(LogManager::Instance()), levelSceneLoader(LevelSceneLoader::Instance()) {}

void AbstractLevelScene::OnStart() {
    SceneBase::OnStart();
    // Set before LoadLevelData, so an override can already use the loader.
    jsonResourceLoader = &JsonResourceLoader::Instance();
    try {
        LoadLevelData();
    } catch (const LoadException& exception) {
        // Broken content is shown whatever the debug switch says.
        engine::Log::Error(TAG, exception.what());
        // Destruction is only requested here and control returns to the derived OnStart, which
        // should test IsDestroyPending before it goes on.
        engine::Destroy(&gameObject());
    }
}

void AbstractLevelScene::LoadLevelData() {
    if (DebugUtils::IsDebugEnabled() && levelSceneLoader.CurrentLevelData == nullptr)
        levelSceneLoader.SetLevelToLoad(0, DEBUG_LEVEL_NAME, 1, Difficulty::Medium);
    // Stays null when no level was chosen and debug is off.
    levelData = levelSceneLoader.CurrentLevelData;
}

PlayableConfig AbstractLevelScene::LoadPlayableConfig(const std::string* configFilename,
                                                      Difficulty difficulty) {
    if (configFilename == nullptr)
        throw LoadException("Level name is undefined");
    PlayableConfig config;
    try {
        // Both routes raise LoadException on broken content, so one handler serves them.
        config = levelsProgressionManager != nullptr
                     ? levelsProgressionManager->GetPlayableConfig(*configFilename, difficulty)
                     : PlayableConfigLoader::Instance().GetPlayableConfig<LevelDescription>(*configFilename,
                                                                                            difficulty);
    } catch (const LoadException& exception) {
        // The cause on a line of its own, shown like the level's own message whatever the debug switch.
        engine::Log::Error(TAG, exception.what());
        // Replaces the loader's exception with one that names the level, for the caller to log.
        throw LoadException("Level with name " + *configFilename + " couldn't be loaded");
    }
    // A configuration without a description has no rhythm to check and is returned as it is.
    if (config.PlayableDescription)
        CheckRhythm(*configFilename, config.PlayableDescription->RhythmConfig);
    return config;
}

void AbstractLevelScene::CheckRhythm(const std::string& configFilename, const RhythmConfig& rhythm) {
    // A level without a step, a measure or a tempo would wait for its last evaluation for ever.
    auto refuse = [&](const char* key, int value) {
        throw LoadException("Level with name " + configFilename + " has " + key + " " +
                            std::to_string(value) + ", which must be at least 1");
    };
    // The checks run in order and the first bad value throws, so a level with two bad values
    // reports one of them. A tempo of 0 is refused, 1 is accepted.
    if (rhythm.BeatsPerMinute < 1)
        refuse("beatsPerMinute", rhythm.BeatsPerMinute);
    if (rhythm.MeasureDurationInBeats < 1)
        refuse("measureDurationInBeats", rhythm.MeasureDurationInBeats);
    if (rhythm.NumberOfBeatsInStep < 1)
        refuse("numberOfBeatsInStep", rhythm.NumberOfBeatsInStep);
    if (rhythm.NumberOfSteps < 1)
        refuse("numberOfSteps", rhythm.NumberOfSteps);
}

void AbstractLevelScene::LoadDecor(const PlayableDescription& description, bool parallax) {
    // Decor is optional: a missing builder costs a warning and the level goes on.
    if (decorBuilder == nullptr) {
        logManager.LogWarning(TAG, "No decor builder: the level has no decor");
        return;
    }
    decorBuilder->BuildDecor(description, BackgroundGameObject.Get(), parallax);
}

} // namespace game
