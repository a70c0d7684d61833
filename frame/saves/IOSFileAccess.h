#pragma once
// File locations on the other mobile platform; never handed out by FileAccessHelper.

#include "frame/saves/AbstractFileAccess.h"

#include <optional>
#include <string>

namespace game {

class IOSFileAccess : public AbstractFileAccess {
public:
    static IOSFileAccess& Instance();

    /// The persistent data folder + "/Config".
    std::optional<std::string> GetExternalFilesDir() override;
};

} // namespace game
