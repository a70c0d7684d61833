/*
 * Answers each request for file access with the shared AndroidFileAccess instance, seen through
 * the abstract interface.
 */
#include "frame/saves/FileAccessHelper.h"

#include "engine/core/Engine.h"
#include "frame/saves/AndroidFileAccess.h"

namespace game {

FileAccessHelper& FileAccessHelper::Instance() {
    return engine::Engine::Current().Local<FileAccessHelper>();
}

AbstractFileAccess& FileAccessHelper::GetFileAccess() {
    return AndroidFileAccess::Instance();
}

} // namespace game
