#pragma once
// Switches on the narrative tutorial scene's controller the run asks for: the replay's type when the
// loader holds one, else the tutorial of the chosen level. The scene holds every controller switched
// off, one object per tutorial type. When the scene has no controller for the run, a mandatory run
// goes on to the level and a replay back to the map.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "frame/scenes/NarrativeTutorialData.h"

#include <map>
#include <optional>

namespace game {

class LevelSceneLoader;
class LevelsProgressionManager;
class LogManager;

class NarrativeTutorialStarter : public engine::Component {
public:
    static constexpr const char* TAG = "NarrativeTutorialStarter";

    NarrativeTutorialStarter();

    /// Set in the scene: the controller object of each tutorial type (switched off).
    std::map<NarrativeTutorialData::Type, engine::Handle<engine::GameObject>> TutorialControllers;

    void OnCreate() override;
    void OnStart() override;

    /// The tutorial of a level number, or none for a level without one.
    static std::optional<NarrativeTutorialData::Type> GetTypeForLevel(int levelNumber);
    /// The controller object switched on, or null.
    engine::GameObject* GetStartedController() const { return startedController.Get(); }

private:
    LevelSceneLoader& levelSceneLoader;
    LevelsProgressionManager* progression = nullptr;
    LogManager& logManager;
    engine::Handle<engine::GameObject> startedController;
};

} // namespace game
