#pragma once
// Base of every kind file's root record ("EnemiesConfig/" + kind).

namespace game {

class EnemyConfiguration {
public:
    virtual ~EnemyConfiguration() = default;
};

} // namespace game
