#include "tests/support/VirtualDisplay.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace game::testing {

namespace {

std::string FindXvfb() {
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::filesystem::path candidate =
            std::filesystem::path(dirs.substr(start, end - start)) / "Xvfb";
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
        start = end + 1;
    }
    return {};
}

} // namespace

VirtualDisplay::VirtualDisplay(int width, int height) {
    const std::string xvfb = FindXvfb();
    if (xvfb.empty()) {
        reason_ = "no Xvfb binary on the PATH: the window test needs a virtual display";
        return;
    }
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        reason_ = "no pipe for Xvfb's display number";
        return;
    }
    const std::string fd = std::to_string(pipeFds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        // Xvfb writes the display number it chose to -displayfd, so no number is guessed.
        execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
              "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    if (child < 0) {
        close(pipeFds[0]);
        reason_ = "Xvfb could not be started";
        return;
    }
    std::string number;
    pollfd ready{pipeFds[0], POLLIN, 0};
    // A loaded machine may take a few seconds to bring the server up.
    while (poll(&ready, 1, 10000) > 0) {
        char c = 0;
        if (read(pipeFds[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    close(pipeFds[0]);
    if (number.empty()) {
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
        reason_ = "Xvfb started but gave no display number";
        return;
    }
    server_ = child;
    display_ = ":" + number;
    Set("DISPLAY", display_);
    Set("SDL_VIDEODRIVER", "x11");
    // SDL loads the X and GL libraries itself and unloads them when video stops; what they keep
    // for the process would then be reported as leaks of an unknown module. Held here, they stay
    // loaded, and what they keep stays reachable.
    for (const char* library :
         {"libX11.so.6", "libX11-xcb.so.1", "libxcb.so.1", "libXext.so.6", "libXrender.so.1",
          "libXrandr.so.2", "libXi.so.6", "libXcursor.so.1", "libXfixes.so.3", "libXss.so.1",
          "libXxf86vm.so.1", "libGL.so.1", "libGLX_mesa.so.0", "libGLdispatch.so.0", "libglapi.so.0",
          "libdbus-1.so.3", "libLLVM-15.so.1", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(library, RTLD_NOW | RTLD_NODELETE);
}

void VirtualDisplay::Set(const char* name, const std::string& value) {
    SavedVariable& saved = saved_[savedCount_++];
    saved.name = name;
    if (const char* old = std::getenv(name))
        saved.value = old;
    setenv(name, value.c_str(), 1);
}

VirtualDisplay::~VirtualDisplay() {
    for (int i = savedCount_ - 1; i >= 0; --i) {
        if (saved_[i].value)
            setenv(saved_[i].name.c_str(), saved_[i].value->c_str(), 1);
        else
            unsetenv(saved_[i].name.c_str());
    }
    if (server_ > 0) {
        kill(server_, SIGTERM);
        while (waitpid(server_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

} // namespace game::testing
