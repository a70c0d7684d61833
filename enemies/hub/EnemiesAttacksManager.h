#pragma once
// The one place where the enemies meet the construction site: it initialises the timeline and the
// seven kind managers from the level, turns each spawn order into a call on the right manager, fans
// the site's beat, swipe, pause and scaffolding events out to them and relays their effects back
// through IEnemiesAttacksManagerListener. It holds no enemy itself.
//
// Every kind is built; a timeline order that does not fit (unknown spawn point, a version the
// kind's file lacks) is refused when the level loads (LoadException naming the gameplay file).
//
// Expects: a component on the construction site's object, beside the timeline and the seven kind
// managers (AddTo places them all); Init from the site first. Without them the hub plays the level
// as one without enemies.

#include "enemies/desolderer/IDesoldererManagerListener.h"
#include "enemies/dummy/IDummyManagerListener.h"
#include "enemies/horlobomb/IHorlobombManagerListener.h"
#include "enemies/hub/IEnemiesTimelineManagerListener.h"
#include "enemies/saboteur/ISaboteurManagerListener.h"
#include "enemies/sniffer/ISnifferManagerListener.h"
#include "enemies/targets/AbstractDummyTarget.h"
#include "enemies/thief/IThiefManagerListener.h"
#include "enemies/zapper/IZapperManagerListener.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"
#include "frame/core/LogManager.h"
#include "frame/records/Difficulty.h"
#include "frame/records/PlayableConfig.h"

#include <array>
#include <string_view>
#include <vector>

namespace game {

class AbstractEnemyManager;
class AbstractEnemySpawn;
class AbstractThief;
class DesoldererManager;
class DummyManager;
class EnemiesConfiguration;
class EnemiesTimelineManager;
class HorlobombManager;
class IEnemiesAttacksManagerListener;
class SaboteurManager;
class SnifferManager;
class ThiefManager;
class ZapperManager;

class EnemiesAttacksManager : public engine::Component,
                              public IEnemiesTimelineManagerListener,
                              public IDummyManagerListener,
                              public ISnifferManagerListener,
                              public ISaboteurManagerListener,
                              public IHorlobombManagerListener,
                              public IDesoldererManagerListener,
                              public IThiefManagerListener,
                              public IZapperManagerListener {
public:
    static constexpr std::string_view TAG = "EnemiesAttacksManager";

    /// Set in the scene: the scaffolding, handed to the thieves.
    engine::Handle<engine::GameObject> ScaffoldingGameObject;

    /// True when no enemy kind is enabled; the level's end waits for it.
    bool AreAllEnemiesDisabled() const { return areAllEnemiesDisabled; }

    /// Adds the timeline, the seven kind managers (disabled) and the hub to the object, as the level's
    /// scene places them; returns the hub.
    static EnemiesAttacksManager* AddTo(engine::GameObject& object);

    /// Finds the timeline and the kind managers on its object.
    void OnCreate() override;
    void OnEnable() override;
    /// The level-end sequence.
    void OnDisable() override;

    /// Stores the listener; a level whose gameplay has no "enemies" block stops there. Otherwise
    /// the timeline and the managers are set up, and an order that does not fit raises LoadException.
    void Init(const PlayableConfig& playableConfig, Difficulty difficulty,
              IEnemiesAttacksManagerListener* listener);
    /// The level's orders judged as Init judges them, by a hub of its own that goes at the end of the
    /// frame: LoadException for orders Init would refuse. Content that cannot be read (a kind's file,
    /// the spawn points) is left for the level's start to report.
    static void CheckOrdersOf(const PlayableConfig& playableConfig, Difficulty difficulty);
    /// The two workers become the dummies' targets; the timeline starts for a level with enemies.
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

    // IEnemiesTimelineManagerListener.
    void OnEnemyShouldAppear(const EnemySpawnPointConfiguration& spawnPoint, EnemyType enemyType,
                             EnemyVersion enemyVersion) override;
    // IEnemyManagerListener.
    void OnEnemyAppeared(AbstractEnemy* enemy) override;
    void OnEnemyStillExists(AbstractEnemy* enemy) override;
    void OnEnemyDisappeared(AbstractEnemy* enemy) override;
    // The kinds' own listeners.
    void OnSnifferCrashed(engine::Vec2 position, float lostConstructionPointsPercentage,
                          float lostSolidityPointsPercentage) override;
    void OnSnifferKilled() override;
    void OnDummyKilled() override;
    void OnDummyAnnoyingOnBeat(float lostSolidityPointsPercentage) override;
    void OnThiefAttackingOnBeat(AbstractThief* thief, float lostConstructionPointsPercentage,
                                float lostSolidityPointsPercentage) override;
    void OnThiefWillBeDestroyedByPlayer(AbstractThief* thief) override;
    void OnThiefEscaped(AbstractThief* thief) override;
    void OnDesoldererAttack(float lostConstructionPointsPercentage,
                            float lostSolidityPointsPercentage) override;
    void OnDesoldererKilled() override;
    void OnHorlobombExplodedWithDamage(engine::Vec2 position, float lostConstructionPointsPercentage,
                                       float lostSolidityPointsPercentage) override;
    void OnHorlobombExplodedWithNoDamage() override;
    void OnZapperAttack(float lostConstructionPointsPercentage, float lostSolidityPointsPercentage) override;
    void OnZapperKilled() override;
    void OnSaboteurDying(engine::Vec2 position) override;
    void OnSaboteurRanAway() override;
    void OnEnemyInvoked(const CalledEnemy& enemy) override;
    void OnSoundEffectRequested(SoundEffect soundEffect, float duration) override;

    /// Whether Init found an "enemies" block.
    bool HasEnemiesConfiguration() const { return hasEnemiesConfiguration; }
    /// Whether the hub is listening (from InitiateAttacksWithDummiesTargets until it is disabled).
    bool IsListeningToEnemies() const { return isListeningToEnemies; }
    IEnemiesAttacksManagerListener* GetListener() const { return listener; }
    /// The dummies' targets still alive, in the order given.
    std::vector<AbstractDummyTarget*> GetDummyTargets() const;
    EnemiesTimelineManager* GetTimeline() const;
    ThiefManager* GetThiefManager() const;
    SnifferManager* GetSnifferManager() const;
    DummyManager* GetDummyManager() const;
    DesoldererManager* GetDesoldererManager() const;
    HorlobombManager* GetHorlobombManager() const;
    ZapperManager* GetZapperManager() const;
    SaboteurManager* GetSaboteurManager() const;

private:
    void ComputeAreAllEnemiesDisabled();
    void SetManagersListener(bool listening);
    /// The gameplay file's name, for messages.
    static std::string GamePlayResource(const PlayableConfig& playableConfig, Difficulty difficulty);
    /// The timeline and the kind managers from the level; false without a timeline beside the hub.
    bool SetUpKinds(const PlayableConfig& playableConfig, const EnemiesConfiguration& configuration,
                    Difficulty difficulty);
    /// Refuses what the level cannot play: kinds not built yet, unknown spawn points, versions the
    /// kind's file lacks, zappers from a point without a side; the calls of its saboteurs too.
    void CheckTimeline(const EnemiesConfiguration& configuration, const std::string& resource,
                       Difficulty difficulty) const;
    /// One order; `key` starts its messages: the level's file, the order and, for a saboteur's call,
    /// the saboteur's file and its entry, up to the key's last dot.
    void CheckOrder(const AbstractEnemySpawn& item, const std::string& key, Difficulty difficulty) const;
    template <class Manager> void Enable(engine::Handle<Manager>& manager);
    /// Gives the manager the hub as the listener of its kind, or none.
    template <class HubListener, class Manager>
    void Listen(const engine::Handle<Manager>& manager, bool listening);
    /// Every kind's manager (null where missing), in the order pauses and resumes reach them.
    std::array<AbstractEnemyManager*, 7> AllManagers() const;
    /// The manager of a kind whose enemies this build can send, or null.
    const AbstractEnemyManager* BuiltManagerOf(EnemyType type) const;

    IEnemiesAttacksManagerListener* listener = nullptr;
    LogManager& logManager = LogManager::Instance();
    engine::Handle<EnemiesTimelineManager> enemiesTimelineManager;
    engine::Handle<DummyManager> dummyManager;
    engine::Handle<SnifferManager> snifferManager;
    engine::Handle<SaboteurManager> saboteurManager;
    engine::Handle<HorlobombManager> horlobombManager;
    engine::Handle<DesoldererManager> desoldererManager;
    engine::Handle<ThiefManager> thiefManager;
    engine::Handle<ZapperManager> zapperManager;
    int thiefAttackBeatNumber = 0;
    bool swipeSoundfxPlayed = false;
    bool areAllEnemiesDisabled = true;
    bool hasEnemiesConfiguration = false;
    bool isListeningToEnemies = false;
};

} // namespace game
