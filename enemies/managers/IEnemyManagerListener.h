#pragma once
// What a kind manager tells the hub about its enemies' presence (the overheat of endless levels).
// Each kind's own listener interface extends it.

namespace game {

class AbstractEnemy;

class IEnemyManagerListener {
public:
    virtual ~IEnemyManagerListener() = default;
    virtual void OnEnemyAppeared(AbstractEnemy* enemy) = 0;
    virtual void OnEnemyStillExists(AbstractEnemy* enemy) = 0;
    virtual void OnEnemyDisappeared(AbstractEnemy* enemy) = 0;
};

} // namespace game
