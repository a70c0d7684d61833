#pragma once
// Hands out the run's games-platform manager. The managers live in services/, above the layers
// that ask for them, so start-up installs a lookup of the edition's manager here; until then (and
// in tests that install none) the platform is not allowed. Tests may also put another manager in
// its place for the current run.

#include <functional>
#include <utility>

namespace game {

class AbstractGamesPlatformManager;

class GamesPlatformManagerProvider {
public:
    using Lookup = std::function<AbstractGamesPlatformManager&()>;

    static GamesPlatformManagerProvider& Instance();

    /// The replacement, else the installed manager, else one that is never allowed.
    AbstractGamesPlatformManager& GetGamesPlatformManager();
    /// Null puts the installed one back.
    void SetGamesPlatformManager(AbstractGamesPlatformManager* manager) { replacement = manager; }
    /// Start-up; an empty lookup puts the unavailable one back.
    void SetGamesPlatformManagerLookup(Lookup lookup) { installed = std::move(lookup); }

private:
    AbstractGamesPlatformManager* replacement = nullptr;
    Lookup installed;
};

} // namespace game
