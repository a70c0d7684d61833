#include "engine/render/Renderer.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/QuietStandardError.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/DrawList.h"
#include "engine/render/Drawable.h"
#include "engine/render/LayerCache.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/PostProcessPass.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SdlSubsystem.h"
#include "engine/render/SoftwareQuads.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <stdexcept>
#include <thread>

namespace engine {

namespace {
constexpr const char* TAG = "Renderer";

// Whether an OpenGL renderer runs on a driver that rasterises on the processor (llvmpipe, softpipe,
// swrast): it shades every pixel in threads of its own, several times dearer than SDL's software
// renderer drawing straight into the window.
bool DrawsOnTheProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        SDL_strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr || SDL_GL_GetCurrentContext() == nullptr)
        return false;
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
    const auto* name = reinterpret_cast<const char*>(getString(GL_RENDERER_NAME));
    return name != nullptr && Renderer::IsProcessorRasteriser(name);
}
} // namespace

struct Renderer::Item {
    Drawable::SortKey key;
    Drawable* drawable;
    bool operator<(const Item& o) const { return key < o.key; }
};

struct Renderer::CameraCache {
    uint64_t camera = 0; // creation sequence
    bool drawn = false;
    std::unique_ptr<LayerCache> cache;
};

Renderer::Renderer(RendererSettings settings)
    : settings_(std::move(settings)), list_(std::make_unique<DrawList>()) {
    previousScreenWidth_ = Screen::width();
    previousScreenHeight_ = Screen::height();
    fonts_ = std::make_unique<SdlSubsystem>(SdlSubsystem::Kind::Fonts);
    if (settings_.headless) {
        int w = settings_.width > 0 ? settings_.width : DEFAULT_HEADLESS_WIDTH;
        int h = settings_.height > 0 ? settings_.height : DEFAULT_HEADLESS_HEIGHT;
        // The software renderer draws straight into a surface: no video driver is involved.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface_ == nullptr)
            throw std::runtime_error(std::string("cannot make the off-screen surface: ") + SDL_GetError());
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (renderer_ == nullptr) {
            SDL_FreeSurface(surface_);
            throw std::runtime_error(std::string("cannot make the software renderer: ") + SDL_GetError());
        }
    } else {
        try {
            // The display probe's own complaints (no Wayland session) end in the message below.
            QuietStandardError quiet;
            video_ = std::make_unique<SdlSubsystem>(SdlSubsystem::Kind::Video);
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(std::string("no display is available (") + e.what() +
                                     "); use --headless to run without a window");
        }
        // Without a display SDL falls back to drivers that show nothing; only an explicit choice of
        // one (SDL_VIDEODRIVER, as the tests do) counts as a window.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        if (driver != nullptr && (asked == nullptr || *asked == '\0') &&
            (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0 ||
             SDL_strcmp(driver, "evdev") == 0)) {
            video_.reset();
            throw std::runtime_error(std::string("no display is available (SDL found only the ") + driver +
                                     " video driver); use --headless to run without a window");
        }
        int w = settings_.width > 0 ? settings_.width : DEFAULT_WINDOW_WIDTH;
        int h = settings_.height > 0 ? settings_.height : DEFAULT_WINDOW_HEIGHT;
        window_ = SDL_CreateWindow(settings_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                   h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window_ == nullptr)
            throw std::runtime_error(std::string("no display is available (cannot open a window: ") +
                                     SDL_GetError() + "); use --headless to run without a window");
        // A software renderer draws into the window's own pixels: shown through the X server's
        // shared memory, not uploaded each frame to a 3D driver that may itself draw in software.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        // A driver named in SDL_RENDER_DRIVER is kept whatever it is.
        const char* chosen = SDL_getenv("SDL_RENDER_DRIVER");
        const bool anyDriver = chosen == nullptr || *chosen == '\0';
        if (anyDriver && !HasGraphicsDevice("/dev")) {
            Log::Info(TAG, "no graphics device; drawing with SDL's software renderer");
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        } else {
            // Vertical sync paces a windowed run without busy waiting.
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        }
        if (renderer_ != nullptr && anyDriver && DrawsOnTheProcessor(renderer_)) {
            Log::Info(TAG, "the OpenGL driver rasterises in software; drawing with SDL's software renderer");
            SDL_DestroyRenderer(renderer_);
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (renderer_ == nullptr) {
            Log::Info(TAG,
                      std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (renderer_ == nullptr) {
            std::string why = SDL_GetError();
            SDL_DestroyWindow(window_);
            throw std::runtime_error("cannot make a renderer for the window: " + why);
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    textures_ = std::make_unique<TextureCache>(renderer_);
    // SDL's software renderer scales a copy pixel by pixel, several times dearer than a copy at the
    // texture's own size.
    screenFormat_ = SDL_PIXELFORMAT_ARGB8888;
    SDL_RendererInfo info{};
    const bool software =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (software) {
        textures_->SetExactSizes(true);
        // Sprites are drawn straight into its pixels, from textures it hands out as they are.
        SoftwareQuads::Attach(renderer_, surface_);
        screenFormat_ = surface_ != nullptr ? surface_->format->format : SDL_GetWindowPixelFormat(window_);
        // Four bytes a pixel, padded or not (XRGB counts 24 bits): the cache's copy is then a copy of rows.
        if (SDL_ISPIXELFORMAT_INDEXED(screenFormat_) || SDL_BYTESPERPIXEL(screenFormat_) != 4)
            screenFormat_ = SDL_PIXELFORMAT_ARGB8888;
    }
    // A window's frames are not held up by a sprite's new size; a headless run's pictures do not
    // depend on how fast the worker is.
    textures_->SetBackground(window_ != nullptr);
    texts_ = std::make_unique<TextCache>(renderer_);
    // A window's frame on the software renderer is mostly blending, which a few cores share row by
    // row; a headless run draws a frame only for a screenshot, and a GPU draws its own.
    int threads = settings_.drawThreads;
    if (threads <= 0)
        threads = window_ != nullptr && software
                      ? static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u))
                      : 1;
    batch_ = std::make_unique<DrawBatch>(renderer_, threads);
    postProcess_ = std::make_unique<PostProcessPass>(renderer_);
    UpdateScreenSize();
}

Renderer::~Renderer() {
    // Textures go before their renderer, the renderer before its target.
    batch_.reset();
    postProcess_.reset();
    caches_.clear();
    textures_.reset();
    texts_.reset();
    SoftwareQuads::Detach(renderer_);
    if (renderer_ != nullptr)
        SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr)
        SDL_DestroyWindow(window_);
    if (surface_ != nullptr)
        SDL_FreeSurface(surface_);
    Screen::SetSize(previousScreenWidth_, previousScreenHeight_);
}

bool Renderer::IsProcessorRasteriser(std::string_view glRenderer) {
    // Mesa's drivers for real chips name LLVM too, as their shader compiler: only these names count.
    for (std::string_view software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (glRenderer.find(software) != std::string_view::npos)
            return true;
    return false;
}

bool Renderer::HasGraphicsDevice(const std::filesystem::path& devices) {
#ifdef __linux__
    std::error_code error;
    // Mesa's chips (render or display nodes) and NVIDIA's own driver.
    for (const auto& node : std::filesystem::directory_iterator(devices / "dri", error)) {
        const std::string name = node.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0)
            return true;
    }
    return std::filesystem::exists(devices / "nvidia0", error);
#else
    (void)devices;
    return true; // elsewhere the driver's own name tells
#endif
}

Renderer* Renderer::Instance() {
    if (!Engine::HasCurrent())
        return nullptr;
    return Engine::Current().GetSystem<Renderer>();
}

void Renderer::UpdateScreenSize() {
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        if (surface_ == nullptr)
            return;
        w = surface_->w;
        h = surface_->h;
    }
    if (w != width_ || h != height_) {
        // A few screens' worth of textures: sized to the window, not to the largest screen.
        textures_->SetBudget(
            std::max(size_t{32} << 20, size_t{24} * static_cast<size_t>(w) * static_cast<size_t>(h) * 4));
    }
    width_ = w;
    height_ = h;
    if (Screen::width() != w || Screen::height() != h)
        Screen::SetSize(w, h);
}

void Renderer::RequestScreenshot(std::string path) {
    screenshots_.push_back(std::move(path));
}

void Renderer::BeginFrame() {
    // A window may have been resized by the events just read.
    if (window_ != nullptr)
        UpdateScreenSize();
}

void Renderer::RenderFrame() {
    if (settings_.headless && screenshots_.empty())
        return;
    Draw();
    for (const std::string& path : screenshots_)
        SaveScreenshot(path);
    screenshots_.clear();
    if (window_ != nullptr)
        SDL_RenderPresent(renderer_);
}

void Renderer::Draw() {
    UpdateScreenSize();
    RenderContext context(renderer_, *textures_, *texts_, width_, height_);
    context.SetClip(nullptr);
    context.SetBatch(batch_.get());

    RenderRegistry& registry = RenderRegistry::Current();
    cameras_.assign(registry.cameras().begin(), registry.cameras().end());
    std::sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
        if (a->depth() != b->depth())
            return a->depth() < b->depth();
        return a->creationSequence() < b->creationSequence();
    });
    // A scene's first frame shows most of its sprites for the first time.
    if (const int load = Engine::Current().scenes().LoadCount(); load != preparedLoad_) {
        // Left to the budget, the screens a long run has left behind would stay held up to it.
        textures_->DropRemakeable();
        preparedLoad_ = load;
        PrepareTextures(context);
    }
    // What no camera covers (the letterbox bars) stays black; a camera that fills the whole
    // screen leaves nothing of a clear to see.
    const bool covered = std::any_of(cameras_.begin(), cameras_.end(), [&](const Camera* camera) {
        if (camera->clearFlags() != CameraClearFlags::SolidColor)
            return false;
        const SDL_Rect r = context.ClipRect(camera->pixelRect());
        return r.x <= 0 && r.y <= 0 && r.x + r.w >= width_ && r.y + r.h >= height_;
    });
    if (!covered) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }

    for (Camera* camera : cameras_) {
        Rect area = camera->pixelRect();
        if (area.width <= 0.0f || area.height <= 0.0f)
            continue;
        context.SetClip(&area);
        const bool clears = camera->clearFlags() == CameraClearFlags::SolidColor;
        list_->Clear();
        context.Record(list_.get());
        if (clears)
            context.FillRect(area, camera->backgroundColor().WithAlpha(1.0f), false);
        DrawSorted(context, camera);
        context.Record(nullptr);
        // Only a camera that clears its area can have it copied over from a cache.
        if (clears) {
            const Vec3 origin = camera->WorldToScreenMatrix().Apply({0.0f, 0.0f});
            CacheOf(*camera).Draw(renderer_, *list_, context.ClipRect(area),
                                  SDL_FPoint{origin.x, static_cast<float>(height_) - origin.y}, batch_.get());
        } else {
            for (const DrawCommand& command : list_->commands())
                batch_->Add(command);
            batch_->Flush();
        }
        // Over all the camera drew, cached or not.
        if (const auto* post = camera->GetComponent<PostProcessLayer>();
            post != nullptr && post->isActiveAndEnabled()) {
            for (const DrawCommand& command :
                 postProcess_->Commands(post->settings(), context.ClipRect(area)))
                batch_->Add(command);
            batch_->Flush();
        }
    }
    // A camera gone (or not drawing) lets go of its cache.
    std::erase_if(caches_, [](CameraCache& c) {
        const bool keep = c.drawn;
        c.drawn = false;
        return !keep;
    });

    context.SetClip(nullptr);
    DrawSorted(context, nullptr);
    batch_->Flush();

    SDL_RenderFlush(renderer_);
    textures_->EndFrame();
    ++framesDrawn_;
}

void Renderer::DrawSorted(RenderContext& context, const Camera* camera) {
    items_.clear();
    for (Drawable* d : RenderRegistry::Current().drawables()) {
        if (camera == nullptr) {
            if (d->drawSpace() == DrawSpace::Overlay)
                items_.push_back({d->sortKey(), d});
            continue;
        }
        const Camera* only = d->drawCamera();
        if (d->drawSpace() == DrawSpace::World && (only == nullptr || only == camera))
            items_.push_back({d->sortKey(), d});
    }
    std::sort(items_.begin(), items_.end());
    for (Item& item : items_)
        item.drawable->Draw(context, camera);
}

void Renderer::PrepareTextures(RenderContext& context) {
    context.SetPreparing(true);
    for (Camera* camera : cameras_) {
        if (camera->pixelRect().width <= 0.0f || camera->pixelRect().height <= 0.0f)
            continue;
        DrawSorted(context, camera);
    }
    DrawSorted(context, nullptr);
    items_.clear();
    context.SetPreparing(false);
    textures_->RasterisePending();
}

LayerCache& Renderer::CacheOf(const Camera& camera) {
    for (CameraCache& c : caches_) {
        if (c.camera == camera.creationSequence()) {
            c.drawn = true;
            return *c.cache;
        }
    }
    caches_.push_back({camera.creationSequence(), true, std::make_unique<LayerCache>(screenFormat_)});
    return *caches_.back().cache;
}

const LayerCache* Renderer::layerCache(const Camera& camera) const {
    for (const CameraCache& c : caches_)
        if (c.camera == camera.creationSequence())
            return c.cache.get();
    return nullptr;
}

bool Renderer::WritePng(SDL_RWops* out) {
    if (out == nullptr)
        return false;
    if (surface_ != nullptr)
        return IMG_SavePNG_RW(surface_, out, 0) == 0;
    bool ok = false;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (shot != nullptr) {
        ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) ==
                 0 &&
             IMG_SavePNG_RW(shot, out, 0) == 0;
        SDL_FreeSurface(shot);
    }
    return ok;
}

std::vector<uint8_t> Renderer::EncodePng() {
    // A PNG of the frame is never larger than its raw pixels plus the format's few headers.
    std::vector<uint8_t> png(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4u + 65536u);
    SDL_RWops* memory = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
    const bool ok = WritePng(memory);
    const Sint64 size = memory != nullptr ? SDL_RWtell(memory) : -1;
    if (memory != nullptr)
        SDL_RWclose(memory);
    if (!ok || size <= 0)
        return {};
    png.resize(static_cast<size_t>(size));
    return png;
}

std::vector<uint8_t> Renderer::CapturePng() {
    Draw(); // the screen as it is now: a headless run draws only the frames it is asked for
    std::vector<uint8_t> png = EncodePng();
    if (png.empty())
        Log::Warning(TAG, std::string("cannot capture the screen: ") + SDL_GetError());
    return png;
}

bool Renderer::SaveScreenshot(const std::string& path) {
    // The user's file goes through the safe writer: a pipe, a folder or a device at the name is
    // refused at once, never opened or waited on.
    std::optional<std::string> failure = AtomicFile::NotARegularFile(path);
    if (!failure) {
        const std::vector<uint8_t> png = EncodePng();
        if (png.empty())
            failure = std::string(SDL_GetError());
        else
            failure = AtomicFile::Replace(
                path, {std::string_view(reinterpret_cast<const char*>(png.data()), png.size())});
    }
    if (!failure) {
        Log::Info(TAG, "screenshot written to " + path);
        return true;
    }
    std::string message = path + ": " + *failure;
    if (settings_.logScreenshotFailures)
        Log::Error(TAG, "cannot write the screenshot " + message);
    failedScreenshots_.push_back(std::move(message));
    return false;
}

} // namespace engine
