#pragma once
// A virtual X display for a window test: starts Xvfb on a display number it picks itself, points
// DISPLAY and SDL's video driver at it while it lives, and stops that server (by its own process
// id) when it goes. Without an Xvfb binary, or when the server does not come up, `available()` is
// false and `reason()` says why, for the test's GTEST_SKIP.

#include <optional>
#include <string>
#include <sys/types.h>

namespace game::testing {

class VirtualDisplay {
public:
    /// Starts the server with one screen of `width` x `height` pixels.
    explicit VirtualDisplay(int width = 1280, int height = 1024);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool available() const { return server_ > 0; }
    const std::string& reason() const { return reason_; }
    /// ":N".
    const std::string& display() const { return display_; }

private:
    struct SavedVariable {
        std::string name;
        std::optional<std::string> value;
    };
    void Set(const char* name, const std::string& value);

    pid_t server_ = -1;
    std::string reason_;
    std::string display_;
    SavedVariable saved_[2];
    int savedCount_ = 0;
};

} // namespace game::testing
