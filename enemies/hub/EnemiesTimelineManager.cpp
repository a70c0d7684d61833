/*
 * Feeds a queue of timed spawn orders to a listener as the seconds pass. Init copies the orders
 * and loads the spawn points; after that StartTimer and each timer interval go through
 * CheckTimeline, which removes the due orders and hands them to SpawnEnemy, where the spawn
 * point's name is resolved. The queue is consumed as it plays, so queries on it describe only what
 * is left. OnCreate has to run before Init, which arms the timer only if it exists.
 */
#include "enemies/hub/EnemiesTimelineManager.h"

#include "enemies/records/common/EnemiesCommonConfiguration.h"
#include "engine/core/GameObject.h"
#include "frame/records/JsonResourceLoader.h"

#include <cmath>

namespace game {

void EnemiesTimelineManager::OnCreate() {
    timeHelper = gameObject().AddComponent<TimeHelper>();
}

void EnemiesTimelineManager::OnDisable() {
    StopAllRoutines();
    if (TimeHelper* timer = timeHelper.Get(); timer != nullptr && timer->IsTimerLaunched())
        timer->StopTimer();
}

void EnemiesTimelineManager::Init(const EnemiesConfiguration& configuration,
                                  IEnemiesTimelineManagerListener* timelineListener) {
    listener = timelineListener;
    timelineItems.assign(configuration.TimelineItems.begin(), configuration.TimelineItems.end());
    spawnPoints = JsonResourceLoader::Instance()
                      .GetEnemiesCommonConfiguration<EnemiesCommonConfiguration>()
                      .SpawnPoints;
    if (TimeHelper* timer = timeHelper.Get())
        timer->InitTimer(this, -1.0f, INTERVAL);
}

// Counts the orders still queued: once StartTimer has dispatched some, they are missing from the
// result, so a full inventory must be read before that.
ExpectedEnemiesInventory EnemiesTimelineManager::GetExpectedEnemiesInventory(EnemyType enemyType) const {
    ExpectedEnemiesInventory inventory;
    for (const EnemiesTimelineItem& item : timelineItems) {
        if (item.Type != enemyType)
            continue;
        if (item.Version == EnemyVersion::Mk1)
            ++inventory.ExpectedMk1;
        else if (item.Version == EnemyVersion::Mk2)
            ++inventory.ExpectedMk2;
        else if (item.Version == EnemyVersion::Mk3)
            ++inventory.ExpectedMk3;
    }
    return inventory;
}

void EnemiesTimelineManager::StartTimer() {
    if (TimeHelper* timer = timeHelper.Get())
        timer->StartTimer();
    CheckTimeline(0);
}

void EnemiesTimelineManager::OnIntervalElapsed(TimeHelper& /*timeHelper*/, float intervalElapsed) {
    // Rounds to the nearest second: an elapsed 2.9999 gives 3, where plain truncation would give 2
    // and hold the orders of second 3 back until the next tick.
    CheckTimeline(static_cast<int>(std::nearbyint(intervalElapsed)));
}

void EnemiesTimelineManager::OnTimerFinished(TimeHelper& /*timeHelper*/) {}

void EnemiesTimelineManager::CheckTimeline(int second) {
    // The <= also catches orders from seconds that were skipped. With times 3, 10, 5 in that
    // order, 5 waits behind 10 and both leave in the pass for second 10.
    while (!timelineItems.empty() && timelineItems.front().TimeInSeconds <= second) {
        // Taken off first: the listener may order more enemies from inside the dispatch.
        const EnemiesTimelineItem order = timelineItems.front();
        timelineItems.pop_front();
        SpawnEnemy(order);
    }
}

const EnemySpawnPointConfiguration* EnemiesTimelineManager::FindSpawnPoint(const std::string& name) const {
    for (const EnemySpawnPointConfiguration& point : spawnPoints)
        if (point.Name == name)
            return &point;
    return nullptr;
}

void EnemiesTimelineManager::SpawnEnemy(const AbstractEnemySpawn& enemy) {
    const EnemySpawnPointConfiguration* point = FindSpawnPoint(enemy.SpawnPointName);
    // CheckTimeline has already removed the order, so one that stops here is dropped, not retried.
    if (point == nullptr || listener == nullptr)
        return;
    // A copy: the listener may reload nothing, but the order must not depend on the list's storage.
    const EnemySpawnPointConfiguration spawnPoint = *point;
    listener->OnEnemyShouldAppear(spawnPoint, enemy.Type, enemy.Version);
}

bool EnemiesTimelineManager::DoesTimelineContainsEnemy(EnemyType enemyType) const {
    for (const EnemiesTimelineItem& item : timelineItems)
        if (item.Type == enemyType)
            return true;
    return false;
}

} // namespace game
