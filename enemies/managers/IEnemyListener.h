#pragma once
// What an enemy tells its kind manager about its presence.

namespace game {

class AbstractEnemy;

class IEnemyListener {
public:
    virtual ~IEnemyListener() = default;
    virtual void OnAppeared(AbstractEnemy* enemy) = 0;
    virtual void OnStillExists(AbstractEnemy* enemy) = 0;
    virtual void OnDisappeared(AbstractEnemy* enemy) = 0;
};

} // namespace game
