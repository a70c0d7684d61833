#pragma once
// Base of the configuration loaders: the folder of a difficulty.

#include "frame/records/Difficulty.h"

#include <string>

namespace game {

class ConfigLoader {
public:
    virtual ~ConfigLoader() = default;

    /// "" for Difficulty::None, else the value's name and a slash ("Medium/").
    static std::string GetFolderForDifficulty(Difficulty difficulty);
};

} // namespace game
