#pragma once
// One dummy version's block of "EnemiesConfig/Dummy": its wave and its speed. Of its damages only
// the solidity share is used, taken on every beat beside the worker.

#include "enemies/records/common/AbstractMkConfiguration.h"
#include "enemies/records/spawns/SpawnConfiguration.h"

namespace game {

class DummyMkConfiguration : public AbstractMkConfiguration {
public:
    SpawnConfiguration Spawn{};
    /// World units per second, along the path and towards the worker.
    float Speed = 0.0f;

    void FromJson(const nlohmann::json& json) override;
};

} // namespace game
