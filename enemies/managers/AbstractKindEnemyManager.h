#pragma once
// The base of a kind's manager that keeps the kind's configuration record (its three version blocks
// and a path per spawn point) and listens to the kind's enemies.

#include "enemies/managers/AbstractMultiEnemyManager.h"
#include "enemies/records/common/AbstractMkConfiguration.h"

#include <memory>
#include <string>

namespace game {

template <class KindConfiguration, class KindListener>
class AbstractKindEnemyManager : public AbstractMultiEnemyManager, public KindListener {
public:
    std::shared_ptr<const AbstractMkConfiguration> GetMk1Configuration() const override {
        return configuration ? configuration->Mk1 : nullptr;
    }
    std::shared_ptr<const AbstractMkConfiguration> GetMk2Configuration() const override {
        return configuration ? configuration->Mk2 : nullptr;
    }
    std::shared_ptr<const AbstractMkConfiguration> GetMk3Configuration() const override {
        return configuration ? configuration->Mk3 : nullptr;
    }
    bool HasPathFor(const std::string& spawnPointName) const override {
        return configuration && configuration->FindPath(spawnPointName) != nullptr;
    }

    // The enemies' presence, through the base.
    void OnAppeared(AbstractEnemy* enemy) override { AbstractEnemyManager::OnAppeared(enemy); }
    void OnStillExists(AbstractEnemy* enemy) override { AbstractEnemyManager::OnStillExists(enemy); }
    void OnDisappeared(AbstractEnemy* enemy) override { AbstractEnemyManager::OnDisappeared(enemy); }

    const std::shared_ptr<const KindConfiguration>& Configuration() const { return configuration; }

protected:
    /// The object templates of the three versions.
    AbstractKindEnemyManager(const char* mk1Template, const char* mk2Template, const char* mk3Template) {
        mk1AssetReference = engine::AssetReference(mk1Template);
        mk2AssetReference = engine::AssetReference(mk2Template);
        mk3AssetReference = engine::AssetReference(mk3Template);
    }

    std::shared_ptr<const KindConfiguration> configuration;
};

} // namespace game
