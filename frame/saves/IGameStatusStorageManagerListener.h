#pragma once
// Receives the progress loaded from the disk (null when there is none).

#include "frame/saves/GameStatus.h"

#include <memory>

namespace game {

class IGameStatusStorageManagerListener {
public:
    virtual ~IGameStatusStorageManagerListener() = default;
    virtual void OnGameStatusLoaded(std::shared_ptr<GameStatus> gameStatus) = 0;
};

} // namespace game
