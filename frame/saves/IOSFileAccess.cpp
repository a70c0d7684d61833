/*
 * Supplies the shared IOSFileAccess object and builds its folder path by appending to the engine's
 * persistent data path, without checking that the folder exists.
 */
#include "frame/saves/IOSFileAccess.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"

namespace game {

IOSFileAccess& IOSFileAccess::Instance() {
    return engine::Engine::Current().Local<IOSFileAccess>();
}

std::optional<std::string> IOSFileAccess::GetExternalFilesDir() {
    return engine::Application::persistentDataPath() + "/Config";
}

} // namespace game
