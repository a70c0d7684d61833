#pragma once
// Hears the narrative tutorials' construction site: besides the site's own reports, the enemy's
// attack failed (a training success), an enemy annoyed the workers on a beat, or the enemy's
// attack succeeded (a training failure).

#include "level/interfaces/IConstructionSiteManagerListener.h"

namespace game {

class ILearningConstructionSiteManagerListener : public IConstructionSiteManagerListener {
public:
    virtual void OnEnemyTrainingSuccess() = 0;
    virtual void OnEnemyStillNotKilled() = 0;
    virtual void OnEnemyTrainingFailure() = 0;
};

} // namespace game
