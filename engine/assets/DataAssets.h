#pragma once
// Data assets: named run-time records ("CurrentLevel", "GameOptionsData", ...), one instance per run,
// made on first load from their defaults: the type's own defaults, then content/DataAssets/NAME.json
// when that file exists.

#include "engine/core/Engine.h"

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>

namespace engine {

class DataAsset {
public:
    virtual ~DataAsset() = default;
    /// Fills the record from its authored defaults; keys that are missing keep their values.
    virtual void FromJson(const nlohmann::json& /*json*/) {}
};

class DataAssets {
public:
    /// The run's instance of the named asset, made on first load. Throws std::runtime_error when
    /// the authored defaults exist but do not parse.
    template <class T> static T& Load(const std::string& name) {
        auto& store = Engine::Current().Local<Store>();
        auto it = store.assets.find(name);
        if (it == store.assets.end()) {
            auto asset = std::make_unique<T>();
            ApplyDefaults(*asset, name);
            it = store.assets.emplace(name, std::move(asset)).first;
        }
        auto* typed = dynamic_cast<T*>(it->second.get());
        if (typed == nullptr)
            throw std::logic_error("data asset " + name + " loaded as another type");
        return *typed;
    }

    static bool IsLoaded(const std::string& name);

private:
    struct Store {
        std::map<std::string, std::unique_ptr<DataAsset>> assets;
    };
    static void ApplyDefaults(DataAsset& asset, const std::string& name);
};

} // namespace engine
