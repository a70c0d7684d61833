/*
 * Binds the shared file helper and log manager for the cloud-save managers derived from it.
 */
#include "frame/services/AbstractCloudStorageManager.h"

#include "frame/core/LogManager.h"
#include "frame/saves/IOFileHelper.h"

namespace game {

AbstractCloudStorageManager::AbstractCloudStorageManager()
    : ioFileHelper(IOFileHelper::Instance()), logManager(LogManager::Instance()) {}

} // namespace game
