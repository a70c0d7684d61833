#pragma once
// Draws the frame: every enabled camera (by depth) clears its letterboxed screen area and draws the
// world drawables back to front, then its post-processing layer's pass when it has one enabled;
// then the overlay drawables go over the whole screen.
//
// In a window it draws and presents every frame, with SDL's software renderer when the system has
// no graphics chip or the OpenGL driver itself rasterises on the processor (unless
// SDL_RENDER_DRIVER names a driver). Headless it
// draws into an off-screen surface, and only in frames that asked for a screenshot, so headless
// runs stay fast. It keeps Screen set to the drawable size.

#include "engine/core/EngineSystem.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Renderer;
struct SDL_RWops;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

class Camera;
class Drawable;
class DrawBatch;
class DrawList;
class LayerCache;
class PostProcessPass;
class RenderContext;
class SdlSubsystem;
class TextCache;
class TextureCache;

struct RendererSettings {
    /// Off-screen surface instead of a window.
    bool headless = false;
    /// Pixels; 0 takes 540 x 960 for a window and 1080 x 1920 off screen.
    int width = 0;
    int height = 0;
    /// Window title.
    std::string title;
    /// Threads, the frame loop's among them, that draw a frame's rows side by side on the software
    /// renderer; 0 takes up to four in a window on the software renderer, and one otherwise.
    int drawThreads = 0;
    /// A screenshot that cannot be written is logged; off where the caller reports
    /// failedScreenshots() itself, so that the failure is said once.
    bool logScreenshotFailures = true;
};

class Renderer : public EngineSystem {
public:
    static constexpr int DEFAULT_WINDOW_WIDTH = 540;
    static constexpr int DEFAULT_WINDOW_HEIGHT = 960;
    static constexpr int DEFAULT_HEADLESS_WIDTH = 1080;
    static constexpr int DEFAULT_HEADLESS_HEIGHT = 1920;

    /// Throws std::runtime_error when a window is asked for and no display is available (the
    /// message says to use --headless), or when SDL cannot make the surface or the renderer.
    explicit Renderer(RendererSettings settings = {});
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// The current engine's renderer, or null.
    static Renderer* Instance();
    /// Whether an OpenGL renderer string (GL_RENDERER) names a driver that rasterises on the
    /// processor.
    static bool IsProcessorRasteriser(std::string_view glRenderer);
    /// Whether the system's device folder (/dev) holds a graphics chip's node: without one, Mesa
    /// can only rasterise on the processor, and OpenGL is not worth making a context to learn it.
    static bool HasGraphicsDevice(const std::filesystem::path& devices);

    bool headless() const { return settings_.headless; }
    /// Drawable size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }

    /// Writes this frame, as drawn, to a PNG file at the end of the frame's drawing.
    void RequestScreenshot(std::string path);
    /// Draws the current state and returns it as PNG bytes; empty (with a warning) when it cannot
    /// be read back.
    std::vector<uint8_t> CapturePng();
    size_t pendingScreenshots() const { return screenshots_.size(); }
    /// Screenshots that could not be written so far, each "PATH: reason".
    const std::vector<std::string>& failedScreenshots() const { return failedScreenshots_; }

    void BeginFrame() override;
    void RenderFrame() override;
    /// Draws the current state now (RenderFrame does this when the frame is to be drawn).
    void Draw();

    TextureCache& textures() { return *textures_; }
    TextCache& texts() { return *texts_; }
    /// Frames drawn so far.
    uint64_t framesDrawn() const { return framesDrawn_; }
    /// The cache of a camera's unchanging commands, or null while it has none.
    const LayerCache* layerCache(const Camera& camera) const;

private:
    struct Item;
    struct CameraCache;
    LayerCache& CacheOf(const Camera& camera);
    /// Walks the frame about to be drawn without drawing it, noting every sprite it shows, and has
    /// them rasterised together.
    void PrepareTextures(RenderContext& context);
    /// Draws, in sorting order, the world drawables a camera shows, or the overlay for none.
    void DrawSorted(RenderContext& context, const Camera* camera);
    void UpdateScreenSize();
    bool SaveScreenshot(const std::string& path);
    bool WritePng(SDL_RWops* out);
    /// The screen as last drawn, as a PNG; empty when it cannot be encoded (SDL's error says why).
    std::vector<uint8_t> EncodePng();

    RendererSettings settings_;
    std::unique_ptr<SdlSubsystem> fonts_;
    std::unique_ptr<SdlSubsystem> video_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    // What the renderer draws into, for its layer caches.
    uint32_t screenFormat_ = 0;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextCache> texts_;
    int width_ = 0;
    int height_ = 0;
    int previousScreenWidth_ = 0;
    int previousScreenHeight_ = 0;
    std::vector<std::string> screenshots_;
    std::vector<std::string> failedScreenshots_;
    std::vector<Camera*> cameras_;   // reused every frame
    std::vector<Item> items_;        // reused every frame
    std::unique_ptr<DrawList> list_; // reused every frame
    std::unique_ptr<DrawBatch> batch_;
    std::unique_ptr<PostProcessPass> postProcess_;
    std::vector<CameraCache> caches_;
    uint64_t framesDrawn_ = 0;
    int preparedLoad_ = -1; // the scene load whose first frame was prepared
};

} // namespace engine
