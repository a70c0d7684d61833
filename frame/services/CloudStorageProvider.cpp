/*
 * Gives access to the current engine's provider, which holds that run's store lookup.
 */
#include "frame/services/CloudStorageProvider.h"

#include "engine/core/Engine.h"

namespace game {

CloudStorageProvider& CloudStorageProvider::Instance() {
    return engine::Engine::Current().Local<CloudStorageProvider>();
}

} // namespace game
