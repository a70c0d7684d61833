#pragma once
// The narrative tutorials' construction site: a tutorial tower (future floors shown as ghosts, or
// two floors already built and no building at all), and the hub's enemy success, failure and
// annoyance reports turned into training results.
//
// Expects the same scene as ConstructionSiteManager; the tutorial calls the Init below.

#include "level/site/ConstructionSiteManager.h"

#include <string_view>

namespace game {

class ILearningConstructionSiteManagerListener;

class LearningConstructionSiteManager : public ConstructionSiteManager {
public:
    static constexpr std::string_view TAG = "LearningConstructionSiteManager";

    enum class Type {
        /// Future floors shown as ghosts once the first stands.
        GHOSTED = 0,
        /// Two floors already built, no floor building.
        PREBUILT = 1,
    };

    using ConstructionSiteManager::Init;
    void Init(Type type, const PlayableConfig& playableConfig, bool isWorkerEmpAvailable,
              int shieldMaxProtectionPoints, Difficulty difficulty,
              ILearningConstructionSiteManagerListener* learningListener);

    void BuildNewFloorIfPossible() override;
    void OnNewFloorBuilt(int floorCount, engine::Vec3 lastFloorPosition, float newFloorHeight,
                         bool newFloorForbidden) override;
    void OnEnemyAttackSuccess() override;
    void OnEnemyAttackFailure() override;
    void OnEnemyAnnoyingOnBeat() override;

    Type GetType() const { return type; }

protected:
    void InitTowerManager(int shieldMaxProtectionPoints) override;
    void InitConstructionSite() override;

private:
    Type type = Type::GHOSTED;
    ILearningConstructionSiteManagerListener* learningListener = nullptr;
};

} // namespace game
