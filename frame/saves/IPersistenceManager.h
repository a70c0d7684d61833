#pragma once
// Access to the progress and analytics files, as the progression model sees it.

#include "frame/saves/GameAnalytics.h"
#include "frame/saves/GameStatus.h"

#include <functional>
#include <memory>

namespace game {

class IPersistenceManager {
public:
    /// Called before the load returns, with the record or null when there is none.
    using GameAnalyticsCallback = std::function<void(std::shared_ptr<GameAnalytics>)>;
    using GameStatusCallback = std::function<void(std::shared_ptr<GameStatus>)>;

    virtual ~IPersistenceManager() = default;
    virtual void LoadGameAnalytics(const GameAnalyticsCallback& callback) = 0;
    virtual void LoadGameStatus(const GameStatusCallback& callback) = 0;
    /// Adds the time played since the last save to the record, then writes it.
    virtual void SaveGameStatus(GameStatus& gameStatus) = 0;
    virtual void SaveGameAnalytics(const GameAnalytics& gameAnalytics) = 0;
};

} // namespace game
