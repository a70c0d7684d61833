#pragma once
// Hands out the run's games-platform manager (AndroidGamesPlatformManager); tests may put another
// in its place for the current run.

namespace game {

class AbstractGamesPlatformManager;

class GamesPlatformManagerProvider {
public:
    static GamesPlatformManagerProvider& Instance();

    AbstractGamesPlatformManager& GetGamesPlatformManager();
    /// Null puts the default back.
    void SetGamesPlatformManager(AbstractGamesPlatformManager* manager) { replacement = manager; }

private:
    AbstractGamesPlatformManager* replacement = nullptr;
};

} // namespace game
