#include "frontend/tutorial/NarrativeTutorialStarter.h"

#include "engine/render/Camera.h"
#include "frame/cameras/MainCameraHolder.h"
#include "frame/core/DebugUtils.h"
#include "frame/core/EnumNames.h"
#include "frame/core/LogManager.h"
#include "frame/scenes/LevelData.h"
#include "frame/scenes/LevelSceneLoader.h"
#include "frame/scenes/SceneLoader.h"
#include "level/progression/LevelsProgressionManager.h"

#include <array>
#include <string>
#include <utility>

namespace game {

namespace {

using Type = NarrativeTutorialData::Type;

constexpr std::array<std::pair<int, Type>, 8> TUTORIAL_LEVELS{{
    {1, Type::GAMEPLAY},
    {2, Type::THIEF},
    {3, Type::SNIFFER},
    {5, Type::SABOTEUR},
    {6, Type::DUMMY},
    {9, Type::DESOLDERER},
    {14, Type::HORLOBOMB},
    {20, Type::ZAPPER},
}};

} // namespace

NarrativeTutorialStarter::NarrativeTutorialStarter()
    : levelSceneLoader(LevelSceneLoader::Instance()), logManager(LogManager::Instance()) {}

void NarrativeTutorialStarter::OnCreate() {
    progression = &LevelsProgressionManager::Instance();
    // The controller that would set the scene's camera is only switched on at this component's
    // start, and the intern places itself off screen by that camera at its own start, which may come
    // first.
    MainCameraHolder::Instance().SetMainCamera(engine::Camera::main());
}

std::optional<NarrativeTutorialData::Type> NarrativeTutorialStarter::GetTypeForLevel(int levelNumber) {
    for (const auto& [level, type] : TUTORIAL_LEVELS)
        if (level == levelNumber)
            return type;
    return std::nullopt;
}

void NarrativeTutorialStarter::OnStart() {
    std::optional<Type> type;
    if (levelSceneLoader.HasValidNarrativeTutorialData()) {
        type = levelSceneLoader.CurrentNarrativeTutorialData->TutorialType;
    } else {
        if (DebugUtils::IsDebugEnabled() && levelSceneLoader.CurrentLevelData == nullptr)
            levelSceneLoader.SetLevelToLoad(0, "Level_01", 1, Difficulty::Medium);
        if (const LevelData* level = levelSceneLoader.CurrentLevelData)
            type = GetTypeForLevel(level->LevelNumber);
    }
    engine::GameObject* controller = nullptr;
    if (type) {
        auto found = TutorialControllers.find(*type);
        if (found != TutorialControllers.end())
            controller = found->second.Get();
    }
    if (controller == nullptr) {
        // Nothing would ever open the door. A tutorial this build lacks does not keep the player from
        // the level; a replay goes back to the map.
        const bool replay = levelSceneLoader.HasValidNarrativeTutorialData();
        const char* next = replay ? SceneLoader::SCENE_MAP : SceneLoader::SCENE_LEVEL;
        if (replay)
            levelSceneLoader.ResetNarrativeTutorialToLoad();
        logManager.LogError(TAG, std::string("No narrative tutorial to run for ") +
                                     (type ? std::string(EnumName(*type)) : std::string("this level")) +
                                     ": going on to " + next);
        SceneLoader::Instance().LoadScene(next);
        return;
    }
    controller->SetActive(true);
    startedController = controller;
}

} // namespace game
