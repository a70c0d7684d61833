#pragma once
// Turns a level's timed spawn orders into calls on the hub: a one-second timer on the frame clock
// (so pauses hold it) takes every order due from the head of the list. Orders are taken from the
// head only, sorted or not.
//
// Expects: a component on the hub's object; Init, then StartTimer when the construction starts.

#include "enemies/hub/IEnemiesTimelineManagerListener.h"
#include "enemies/records/common/EnemiesConfiguration.h"
#include "enemies/records/spawns/AbstractEnemySpawn.h"
#include "enemies/records/spawns/EnemiesTimelineItem.h"
#include "enemies/records/spawns/EnemySpawnPointConfiguration.h"
#include "enemies/records/spawns/ExpectedEnemiesInventory.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "frame/core/ITimeHelperListener.h"
#include "frame/core/TimeHelper.h"

#include <deque>
#include <vector>

namespace game {

class EnemiesTimelineManager : public engine::Component, public ITimeHelperListener {
public:
    static constexpr const char* TAG = "EnemiesTimelineManager";
    /// Seconds between two checks of the list.
    static constexpr float INTERVAL = 1.0f;

    /// Adds the timer to its object.
    void OnCreate() override;
    /// Stops the routines and the timer.
    void OnDisable() override;

    /// Keeps the listener and the level's orders, loads the spawn points of "Common/Enemies"
    /// (LoadException when missing) and arms the endless one-second timer.
    void Init(const EnemiesConfiguration& configuration, IEnemiesTimelineManagerListener* listener);
    /// Counts the orders of the kind with version 1, 2 and 3; other versions are not counted.
    ExpectedEnemiesInventory GetExpectedEnemiesInventory(EnemyType enemyType) const;
    /// Starts the timer and dispatches the orders due at second 0.
    void StartTimer();
    /// Dispatches an order from the spawn point of the same name (exact); nothing when none has it.
    void SpawnEnemy(const AbstractEnemySpawn& enemy);
    void NotifyEnemyAppareance(const EnemiesTimelineItem& item) { SpawnEnemy(item); }
    bool DoesTimelineContainsEnemy(EnemyType enemyType) const;

    void OnIntervalElapsed(TimeHelper& timeHelper, float intervalElapsed) override;
    void OnTimerFinished(TimeHelper& timeHelper) override;

    /// The spawn point of that name, or none.
    const EnemySpawnPointConfiguration* FindSpawnPoint(const std::string& name) const;
    const std::deque<EnemiesTimelineItem>& TimelineItems() const { return timelineItems; }
    TimeHelper* GetTimeHelper() const { return timeHelper.Get(); }

private:
    void CheckTimeline(int second);

    std::deque<EnemiesTimelineItem> timelineItems;
    std::vector<EnemySpawnPointConfiguration> spawnPoints;
    IEnemiesTimelineManagerListener* listener = nullptr;
    engine::Handle<TimeHelper> timeHelper;
};

} // namespace game
