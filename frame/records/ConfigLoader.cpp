/*
 * Maps a difficulty to a folder prefix whose closing slash lets a file name follow directly.
 */
#include "frame/records/ConfigLoader.h"

namespace game {

std::string ConfigLoader::GetFolderForDifficulty(Difficulty difficulty) {
    if (difficulty == Difficulty::None)
        return {};
    return std::string(EnumName(difficulty)) + "/";
}

} // namespace game
