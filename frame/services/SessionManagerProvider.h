#pragma once
// Hands out the session of the run's edition. The sessions live in services/, above every layer
// that reports to them, so start-up installs the lookup of the edition's session here (the research
// session in the research edition, the store session otherwise); until then (and in tests that
// install none) reports go to a silent session.

#include <functional>
#include <utility>

namespace game {

class ISessionManager;

class SessionManagerProvider {
public:
    static constexpr const char* TAG = "SessionManagerProvider";
    /// Receives each level's in-game duration once, at its end (the campaign progression adds it
    /// to the analytics record).
    using InGameDurationSaver = std::function<void(float duration)>;

    static SessionManagerProvider& Instance();

    /// The run's session: the installed one, else the silent one.
    ISessionManager& GetSessionManager();
    /// Finds the edition's session on first use, so that it is made when first asked for, as
    /// before any installation; start-up installs it. An empty lookup puts the silent one back.
    using SessionManagerLookup = std::function<ISessionManager&()>;
    void SetSessionManagerLookup(SessionManagerLookup lookup) { installed = std::move(lookup); }

    /// Set by the progression model; the session calls it. Per run.
    void SetInGameDurationSaver(InGameDurationSaver saver) { inGameDurationSaver = std::move(saver); }
    /// Hands the duration to the saver; false when none is set.
    bool SaveInGameDuration(float duration) const;

private:
    SessionManagerLookup installed;
    InGameDurationSaver inGameDurationSaver;
};

} // namespace game
