#pragma once
// A spawn request waiting for a load of the same template already under way: who waits for the
// instance and where it goes. The loader shares no loads, so no request ever waits in one.

#include "frame/assets/AssetReferenceLoader.h"

namespace engine {
class Transform;
}

namespace game {

struct SpawnRequestParams {
    /// Called with the new instance.
    AssetReferenceLoader::InstanceCallback Callback;
    /// Where the instance is parented; not owned, may be null (the scene's root).
    engine::Transform* Parent = nullptr;
};

} // namespace game
