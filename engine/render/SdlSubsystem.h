#pragma once
// Counted start and stop of the SDL parts the renderer needs (the video subsystem, SDL_ttf), so that
// several engines in one process (tests) can each hold them and the last one out shuts them down.

namespace engine {

class SdlSubsystem {
public:
    enum class Kind { Video, Fonts };

    /// Starts the part when nobody holds it yet; throws std::runtime_error (with SDL's reason) when it
    /// cannot be started.
    explicit SdlSubsystem(Kind kind);
    ~SdlSubsystem();
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;

    /// How many holders the part has now.
    static int HolderCount(Kind kind);

private:
    Kind kind_;
};

} // namespace engine
