#pragma once
// The tower a level builds: one floor each time the scaffolding gauge fills, stacked on the
// previous ones, each with a flash and confetti. Once the last floor stands it raises a shield of
// pieces over the floors below (fever mode), flashes it when hit, and loses it together with its
// top floor when the protection runs out; the same floor can then be built again.
//
// The construction site adds the variant it needs to its tower object, calls Init, sets itself as
// the listener, then BuildNewFloor each time the holder allows a floor. This plain variant picks
// floors at random from the towers the player has earned (endless levels without a HouseManager);
// when no earned tower offers a floor it builds the level's own tower floor by floor.
//
// Needs the "Floor" and "TowerShield" templates (TowerTemplates::Register) and a TweenRunner on the
// engine. Sounds: "FX/Scripted/BuildingFLoorComplete", "FeverStart", "FeverEnd", "BuildingShieldIsHit".

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec3.h"
#include "frame/records/FloorDescription.h"
#include "frame/records/TowerDescription.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
struct Template;
} // namespace engine

namespace game {

class Floor;
class ITowerManagerListener;
class PlayableConfig;
class SoundFxData;
class TowerHelper;

class TowerManager : public engine::Component {
public:
    static constexpr const char* FLOOR_TEMPLATE = "Floor";
    static constexpr const char* TOWER_SHIELD_TEMPLATE = "TowerShield";
    static constexpr const char* NEW_FLOOR_SOUND_FX = "FX/Scripted/BuildingFLoorComplete";
    static constexpr const char* FEVER_STARTED_SOUND_FX = "FX/Scripted/FeverStart";
    static constexpr const char* FEVER_ENDED_SOUND_FX = "FX/Scripted/FeverEnd";
    static constexpr const char* SHIELD_IS_HIT_SOUND_FX = "FX/Scripted/BuildingShieldIsHit";

    /// Seconds of each shield piece's colour change (raising and disabling).
    static constexpr float SHIELD_FADE_DURATION = 1.0f;
    /// Seconds between two pieces while the shield rises.
    static constexpr float SHIELD_RAISE_INTERVAL = 0.1f;
    /// Seconds the hit colour stays on the shield.
    static constexpr float SHIELD_HIT_DURATION = 0.4f;
    /// A floor gets one shield piece per this many world units of height (truncated).
    static constexpr float SHIELD_PIECE_HEIGHT = 2.0f;
    /// Sorting order of a shield piece above its floor's.
    static constexpr int SHIELD_SORTING_OFFSET = 2;
    /// White, transparent.
    static constexpr engine::Color DEFAULT_SHIELD_COLOR{1.0f, 1.0f, 1.0f, 0.0f};
    /// 8-bit 255, 85, 40, 255.
    static constexpr engine::Color SHIELD_HIT_COLOR{1.0f, 85.0f / 255.0f, 40.0f / 255.0f, 1.0f};

    /// The towers the player has earned (the progression's earned towers' descriptions).
    using EarnedTowersSource = std::function<std::vector<TowerDescription>()>;
    /// For the whole run: where plain towers take their earned towers from. Unset: none earned.
    static void SetEarnedTowersSource(EarnedTowersSource source);
    /// For this tower only; overrides the run's source.
    void SetEarnedTowers(EarnedTowersSource source) { earnedTowersSource = std::move(source); }

    virtual std::string TAG() const { return "TowerManager"; }

    /// Takes the floor count from the level's tower description, starts with no floors and no
    /// shield, and puts the base at groundPosition (InitTower). The shield maximum is not used.
    virtual void Init(const PlayableConfig& playableConfig, float groundPosition,
                      int shieldMaxProtectionPoints);
    /// Builds the next floor on top; prebuilt floors get no celebration.
    virtual void BuildNewFloor(bool prebuilt);
    /// Puts the base at y = groundPosition (x kept, z 0), destroys every child, no floors.
    void InitTower(float groundPosition);
    bool IsLastFloor(int floorCount) const { return floorCount == totalExpectedFloors; }
    /// Raises the shield piece by piece, top first, and plays the fever-start sound.
    void EnableFeverMode();
    /// The shield broke: the top floor goes, the shield fades out, the fever-end sound plays.
    void RemoveShieldAndLastBuiltFloor();
    /// Takes the top floor off (its height leaves currentHeight) and destroys it, with its shield
    /// pieces. An empty tower stays empty rather than counting below zero floors.
    void RemoveLastBuiltFloor();
    /// Every shield piece stops animating and fades to transparent over 1 s.
    void DisableShield();
    void ShouldEnableVisualEffectsForNormalMode() { DisableShield(); }
    /// The shield flashes the hit colour for 0.4 s and the hit sound plays.
    void ShowDamagesOnShield();
    /// The last floor of the list (in the ghosted tower, its top ghost), or null before the first.
    Floor* GetLastFloorBuilt() const;
    void SetListener(ITowerManagerListener* towerListener) { listener = towerListener; }
    void RemoveListener() { listener = nullptr; }

    int GetCurrentFloor() const { return currentFloor; }
    /// The top of the floors standing above the base, in world units.
    float GetCurrentHeight() const { return currentHeight; }
    int GetTotalExpectedFloors() const { return totalExpectedFloors; }
    /// Bottom to top (the ghosted tower also lists its ghosts after the floors built).
    std::vector<Floor*> GetBuiltFloors() const;
    /// Live shield pieces in creation order.
    std::vector<engine::GameObject*> GetShieldGameObjects() const;
    /// The world position of the tower's top.
    engine::Vec3 GetTopPosition() const;

    /// Set by the site after Init; may be null.
    ITowerManagerListener* listener = nullptr;

    void OnCreate() override;
    void OnDestroy() override;

protected:
    /// Instantiates a floor on top and adds it; the floor built (null when it could not be).
    virtual Floor* CreateAndAddFloor();
    /// Initialises the floor on `floorObject` for floor index `index` with currentHeight as its
    /// bottom; null (and an error in the log) without a Floor component or a description.
    virtual Floor* CreateFloor(engine::GameObject& floorObject, int index);
    /// The floor to build at an index: for a plain tower, a random earned first floor (index 0)
    /// or middle floor, else the level's own floor at that index; none past the level's floors.
    virtual std::optional<FloorDescription> GetFloorToBuildDescription(int index);

    /// Instantiates the "Floor" template under the tower; null (logged) when it is missing.
    engine::GameObject* InstantiateFloorObject();
    void AddShieldPieces(Floor& floor);
    void PlayNewFloorSound();
    void Log(const std::string& message) const;
    /// The level's own tower (HouseManager's towerDescription, the plain tower's fallback).
    const TowerDescription& LevelTowerDescription() const { return levelTowerDescription; }

    int currentFloor = 0;
    float currentHeight = 0.0f;
    TowerHelper* towerHelper = nullptr;
    int totalExpectedFloors = 0;
    std::vector<engine::Handle<Floor>> builtFloors;
    std::vector<engine::Handle<engine::GameObject>> shieldGameObjects;
    engine::Color defaultShieldColor = DEFAULT_SHIELD_COLOR;
    const engine::Template* floorObject = nullptr;
    const engine::Template* towerShieldObject = nullptr;
    std::shared_ptr<SoundFxData> newFloorSoundFx;
    std::shared_ptr<SoundFxData> feverStartedSoundFx;
    std::shared_ptr<SoundFxData> feverEndedSoundFx;
    std::shared_ptr<SoundFxData> shieldIsHit;
    EarnedTowersSource earnedTowersSource;

private:
    void LoadAssets();
    engine::Routine RaiseShield();
    engine::Routine ResetShieldAfterHit();
    static void PlaySound(const std::shared_ptr<SoundFxData>& sound);

    TowerDescription levelTowerDescription;
    bool assetsLoaded = false;
};

} // namespace game
