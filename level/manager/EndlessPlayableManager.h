#pragma once
// Controller of a level that plays on until it is lost: the construction's solidity runs out (or the
// overheat reaches its maximum). Time-up never ends it.
//
// Scene set-up: as LevelManager, plus a SolidityManager on the controller's own object.

#include "level/interfaces/ISolidityManagerListener.h"
#include "level/manager/LevelManager.h"

namespace game {

class SolidityManager;

class EndlessPlayableManager : public LevelManager, public ISolidityManagerListener {
public:
    void OnCreate() override;
    void OnStart() override;
    void OnSolidityHarmed(float lostSolidityPointsPercentage) override;
    void OnSolidityPointsEmpty() override;

    SolidityManager* GetSolidityManager() const { return solidityManager; }

private:
    SolidityManager* solidityManager = nullptr;
};

} // namespace game
