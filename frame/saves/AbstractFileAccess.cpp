/*
 * Resolves the two folders: a platform subclass may redirect the files folder, but the data folder
 * ignores it.
 */
#include "frame/saves/AbstractFileAccess.h"

#include "engine/core/Application.h"

namespace game {

std::string AbstractFileAccess::GetFilesDir() {
    if (std::optional<std::string> dir = GetExternalFilesDir())
        return *dir;
    return engine::Application::persistentDataPath();
}

std::string AbstractFileAccess::GetDataDir() {
    return engine::Application::persistentDataPath();
}

} // namespace game
