#pragma once
// Hands out the file-access service of the platform the game ships on.

#include "frame/saves/AbstractFileAccess.h"

namespace game {

class FileAccessHelper {
public:
    static constexpr const char* TAG = "FileAccessHelper";

    static FileAccessHelper& Instance();

    /// Always the Android service.
    AbstractFileAccess& GetFileAccess();
};

} // namespace game
