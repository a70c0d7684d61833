/*
 * Keeps the process-wide facts in one State behind S(), which the getters read and the setters
 * overwrite. The data path is worked out on first request and then kept, so the identifier has to
 * be set before that. No lock guards the State, so a setter must not run alongside other calls.
 */
#include "engine/core/Application.h"

#include "engine/core/DataHome.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace engine {

namespace {
struct State {
    std::string identifier = Application::DEFAULT_IDENTIFIER;
    std::string version = HG_VERSION;
    std::string dataPath;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    bool quitRequested = false;
    std::function<void(int)> exitHandler;
};
// Built on the first call, when it copies DEFAULT_IDENTIFIER; that string must already be
// initialised, so other static initialisers should not call in here.
State& S() {
    static State state;
    return state;
}
} // namespace

const std::string Application::DEFAULT_IDENTIFIER = "com.hallowgrit.game";

const std::string& Application::identifier() {
    return S().identifier;
}
// Leaves a data path already worked out as it is; SetPersistentDataPath with an empty path makes
// the next request use the new identifier.
void Application::SetIdentifier(std::string identifier) {
    S().identifier = std::move(identifier);
}
const std::string& Application::version() {
    return S().version;
}
void Application::SetVersion(std::string version) {
    S().version = std::move(version);
}

const std::string& Application::persistentDataPath() {
    State& s = S();
    if (s.dataPath.empty()) {
        // The game refuses to start without one (GameDriver); a test program without one stops here.
        const std::optional<std::filesystem::path> base = DataHome::Folder();
        // Throwing leaves dataPath empty, so a later call looks for the folder again.
        if (!base)
            throw std::runtime_error(DataHome::MISSING);
        s.dataPath = (*base / s.identifier).string();
        // A folder that cannot be made is the game's start check's to report (DataFolderLock).
        std::error_code ec;
        std::filesystem::create_directories(s.dataPath, ec);
    }
    return s.dataPath;
}

void Application::SetPersistentDataPath(std::string path) {
    if (!path.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(path, ec);
    }
    S().dataPath = std::move(path);
}

RuntimePlatform Application::platform() {
    return S().platform;
}
void Application::SetPlatform(RuntimePlatform platform) {
    S().platform = platform;
}

// The default case also takes values outside the enum, so the result is never null.
const char* Application::PlatformName(RuntimePlatform platform) {
    switch (platform) {
    case RuntimePlatform::Android:
        return "Android";
    case RuntimePlatform::WindowsPlayer:
        return "WindowsPlayer";
    case RuntimePlatform::OSXPlayer:
        return "OSXPlayer";
    case RuntimePlatform::IPhonePlayer:
        return "IPhonePlayer";
    default:
        return "LinuxPlayer";
    }
}

void Application::Quit() {
    S().quitRequested = true;
}
bool Application::IsQuitRequested() {
    return S().quitRequested;
}
void Application::ResetQuitRequest() {
    S().quitRequested = false;
}

// A handler that returns hands control back to the caller, so code after this call can still run.
void Application::ExitProcess(int code) {
    if (S().exitHandler) {
        S().exitHandler(code);
        return;
    }
    std::exit(code);
}

// After the swap the parameter holds the previous handler. Passing that back later restores it,
// and an empty function restores std::exit.
std::function<void(int)> Application::SetExitHandler(std::function<void(int)> handler) {
    std::swap(S().exitHandler, handler);
    return handler;
}

} // namespace engine
