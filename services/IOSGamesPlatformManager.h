#pragma once
// The games-platform manager of the other phones. No provider hands it out; it is kept so that a
// port has its sign-in rules: sign-ins are counted, and from the second one on an answer that
// does not come within TIMEOUT_SECONDS counts as a failure.

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "frame/services/AbstractGamesPlatformManager.h"

namespace game {

class IOSGamesPlatformManager : public AbstractGamesPlatformManager {
public:
    static constexpr const char* TAG = "IOSGamesPlatformManager";
    static constexpr float TIMEOUT_SECONDS = 3.0f;

    enum class State { NONE = 0, WAITING = 1, RECEIVED = 2, TIMEOUT = 3 };

    IOSGamesPlatformManager();
    static IOSGamesPlatformManager& Instance();

    /// Ignored while waiting; the time-out routine runs on `host`.
    void LogIn(engine::Component* host, LogInCallback callback) override;
    /// Signing out is left to the phone's settings.
    void LogOut() override {}
    State GetState() const { return state; }

protected:
    bool IsLocalUserAuthenticated() const override;

private:
    engine::Routine TimeOut(LogInCallback callback);

    State state = State::NONE;
    engine::Handle<engine::Component> timeOutHost;
    engine::RoutineHandle timeOutRoutine;
};

} // namespace game
