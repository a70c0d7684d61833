#pragma once
// Hands out the session of the run's edition. The research edition's own session is not built yet,
// so every edition gets the store session for now.

namespace game {

class ISessionManager;

class SessionManagerProvider {
public:
    static constexpr const char* TAG = "SessionManagerProvider";

    static SessionManagerProvider& Instance();
    /// Also lets the rhythmic score helper find the session for its period reports.
    SessionManagerProvider();

    /// The run's session; the first call creates it.
    ISessionManager& GetSessionManager();
};

} // namespace game
