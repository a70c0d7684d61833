/*
 * Allows one log-in request at a time and, from the second attempt on, sets a timer against the
 * service's answer. The state settles who reports: an answer that finds TIMEOUT is dropped, and a
 * timer that finds RECEIVED does nothing.
 */
#include "services/IOSGamesPlatformManager.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/platform/GamesPlatformService.h"

namespace game {

IOSGamesPlatformManager::IOSGamesPlatformManager() {
    CanOnlyCallAuthenticateOnce = true;
}

IOSGamesPlatformManager& IOSGamesPlatformManager::Instance() {
    return engine::Engine::Current().Local<IOSGamesPlatformManager>();
}

bool IOSGamesPlatformManager::IsLocalUserAuthenticated() const {
    return engine::GamesPlatformService::Instance().IsAuthenticated();
}

void IOSGamesPlatformManager::LogIn(engine::Component* host, LogInCallback callback) {
    // A call during a pending request is ignored, and its callback is not called.
    if (state == State::WAITING)
        return;
    state = State::WAITING;
    ++LoginAttempt;
    timeOutHost = host;
    // LoginAttempt is already raised here, so the first attempt waits without a limit.
    if (LoginAttempt >= 2 && host != nullptr)
        timeOutRoutine = host->StartRoutine(TimeOut(callback));
    engine::GamesPlatformService::Instance().Authenticate([this, callback](bool success) {
        if (state == State::TIMEOUT)
            return;
        state = State::RECEIVED;
        OnLogInRequestDone(success, callback);
        // A timer left running could expire during a later attempt, when the state is WAITING
        // again.
        if (engine::Component* owner = timeOutHost.Get())
            owner->StopRoutine(timeOutRoutine);
    });
}

engine::Routine IOSGamesPlatformManager::TimeOut(LogInCallback callback) {
    co_await engine::WaitForSecondsRealtime(TIMEOUT_SECONDS);
    if (state != State::RECEIVED) {
        state = State::TIMEOUT;
        OnLogInRequestDone(false, callback);
    }
}

} // namespace game
