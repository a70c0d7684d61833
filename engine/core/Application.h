#pragma once
// Facts about the running application: identifier, version, persistent data folder, platform,
// and the quit request. Process-wide; the command line sets them before the first scene, tests
// set them freely.

#include <functional>
#include <string>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, Android, WindowsPlayer, OSXPlayer, IPhonePlayer };

class Application {
public:
    /// The default identifier is the store edition's.
    static const std::string DEFAULT_IDENTIFIER;

    static const std::string& identifier();
    static void SetIdentifier(std::string identifier);
    static const std::string& version();
    static void SetVersion(std::string version);

    /// Folder for save files; created on first use. Default: <DataHome::Folder()>/<identifier>/;
    /// without one it throws std::runtime_error. An empty path goes back to the default.
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);

    static RuntimePlatform platform();
    /// Tests pretend to be another platform (the back key differs on Android).
    static void SetPlatform(RuntimePlatform platform);
    static const char* PlatformName(RuntimePlatform platform);

    /// Asks the frame loop to stop after this frame.
    static void Quit();
    static bool IsQuitRequested();
    static void ResetQuitRequest();

    /// Ends the process at once. Tests replace the handler to observe it, and the game's driver to
    /// end its run instead; the default exits.
    static void ExitProcess(int code);
    /// Returns the handler it replaces.
    static std::function<void(int)> SetExitHandler(std::function<void(int)> handler);
};

} // namespace engine
