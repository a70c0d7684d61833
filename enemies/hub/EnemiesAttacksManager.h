#pragma once
// The one place where the enemies meet the construction site: it fans the site's beat, swipe,
// pause and scaffolding events out to the enemy kinds and relays their effects back through
// IEnemiesAttacksManagerListener.
//
// This build has no enemy timeline and no kind managers yet, so the hub plays every level as a
// level without enemies: nothing is ever dispatched, every enemy kind counts as disabled
// (AreAllEnemiesDisabled is true), and the operations that would reach a kind manager do nothing.
// The timeline, the seven kind managers and their listener relays join this class when the
// enemies are built; the operations below keep their shape.
//
// Expects: a component on the construction site's object; Init from the site before anything else.

#include "enemies/targets/AbstractDummyTarget.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"
#include "frame/core/LogManager.h"
#include "frame/records/Difficulty.h"
#include "frame/records/PlayableConfig.h"

#include <string_view>
#include <vector>

namespace game {

class AbstractEnemySpawn;
class AbstractThief;
class IEnemiesAttacksManagerListener;

class EnemiesAttacksManager : public engine::Component {
public:
    static constexpr std::string_view TAG = "EnemiesAttacksManager";

    /// Set in the scene: the scaffolding, handed to the thieves.
    engine::Handle<engine::GameObject> ScaffoldingGameObject;

    /// True when no enemy kind is enabled; the level's end waits for it.
    bool AreAllEnemiesDisabled() const { return areAllEnemiesDisabled; }

    void OnDisable() override;

    /// Stores the listener; a level whose gameplay has no "enemies" block stops there.
    void Init(const PlayableConfig& playableConfig, Difficulty difficulty,
              IEnemiesAttacksManagerListener* listener);
    /// The two workers become the dummies' targets. The timeline starts only for a level that has
    /// enemies; otherwise the targets and the listener are only kept.
    void InitiateAttacksWithDummiesTargets(const std::vector<AbstractDummyTarget*>& dummyTargets);

    void OnBeat();
    void HandleSwipeStarted();
    /// positions: screen positions of the swipe path; direction: its unit vector.
    void HandlePreciseSwipeInProgress(const std::vector<engine::Vec2>& extendedTouchedPositions,
                                      engine::Vec2 normalizedDirection);
    void AddStolenPoints(AbstractThief* thief, int stolenConstructionPoints);
    void HandleStolenScorePoints(AbstractThief* thief, int lostPoints);
    void UpdateEnemiesPositionsWhenScaffoldingMovesUp(engine::Vec2 toPosition);
    void UpdateEnemiesPositionsWhenScaffoldingMovedUp();
    /// The last floor is built (the saboteur reacts).
    void OnTowerBuilt();
    /// An enemy ordered outside the timeline (the narrative tutorials).
    void SpawnEnemy(const AbstractEnemySpawn& enemy);
    /// Whether an enabled dummy exists (the name is the one the level uses).
    bool HasOffBeatEneny() const;
    void OnPause();
    void OnResume();
    void OnLevelWon();
    void OnLevelLost();

    /// Whether Init found an "enemies" block.
    bool HasEnemiesConfiguration() const { return hasEnemiesConfiguration; }
    /// Whether the hub is listening (from InitiateAttacksWithDummiesTargets until it is disabled).
    bool IsListeningToEnemies() const { return isListeningToEnemies; }
    IEnemiesAttacksManagerListener* GetListener() const { return listener; }
    /// The dummies' targets still alive, in the order given.
    std::vector<AbstractDummyTarget*> GetDummyTargets() const;

private:
    void ComputeAreAllEnemiesDisabled();

    IEnemiesAttacksManagerListener* listener = nullptr;
    LogManager& logManager = LogManager::Instance();
    int thiefAttackBeatNumber = 0;
    bool swipeSoundfxPlayed = false;
    bool areAllEnemiesDisabled = true;
    bool hasEnemiesConfiguration = false;
    bool isListeningToEnemies = false;
    /// The dummies' targets (the dummy manager's Targets list once it exists); the workers can be
    /// destroyed before the hub, hence handles.
    std::vector<engine::Handle<AbstractDummyTarget>> dummyTargets;
};

} // namespace game
