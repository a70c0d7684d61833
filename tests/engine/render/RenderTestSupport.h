#pragma once
// Helpers of the render tests: the test sprites as the only content root, and pixels read back from
// a written PNG. The temporary folder and the log capture are the shared ones.

#include "engine/assets/Resources.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/TestPaths.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::test {

inline std::filesystem::path RenderTestData() {
    return game::testing::SourceDir() / "tests/engine/render/data";
}

/// Resources read from the given folder while it lives.
class ScopedRoots {
public:
    explicit ScopedRoots(std::filesystem::path root) : saved_(Resources::Roots()) {
        Resources::SetRoots({root});
    }
    ~ScopedRoots() { Resources::SetRoots(saved_); }

private:
    std::vector<std::filesystem::path> saved_;
};

/// A temporary folder for written pictures (not the persistent data path).
class TempDir : public game::testing::TempDataFolder {
public:
    TempDir() : TempDataFolder("render", Kind::Plain) {}
    const std::filesystem::path& path() const { return root(); }
};
using game::testing::LogCapture;

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    bool Near(int R, int G, int B, int tolerance = 40) const {
        return std::abs(r - R) <= tolerance && std::abs(g - G) <= tolerance && std::abs(b - B) <= tolerance;
    }
};

/// A PNG read back, with pixels addressed from the lower left like screen pixels.
class Picture {
public:
    explicit Picture(const std::string& file) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (loaded == nullptr)
            return;
        surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    ~Picture() {
        if (surface_ != nullptr)
            SDL_FreeSurface(surface_);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    Rgba At(int x, int y) const {
        const auto* row =
            static_cast<const Uint8*>(surface_->pixels) + (surface_->h - 1 - y) * surface_->pitch;
        const Uint8* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    /// Pixels in [x0, x1) x [y0, y1) near the colour.
    int CountNear(int x0, int y0, int x1, int y1, int R, int G, int B, int tolerance = 40) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (At(x, y).Near(R, G, B, tolerance))
                    ++n;
        return n;
    }

private:
    SDL_Surface* surface_ = nullptr;
};

/// Sets an environment variable while it lives.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            saved_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (saved_)
            setenv(name_.c_str(), saved_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }

private:
    std::string name_;
    std::optional<std::string> saved_;
};

} // namespace engine::test
