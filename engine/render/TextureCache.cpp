#include "engine/render/TextureCache.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/SdlAllocator.h"
#include "engine/render/SoftwareQuads.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <string_view>
#include <thread>
#include <tuple>
#include <utility>

namespace engine {

namespace {
constexpr const char* TAG = "Renderer";
// Frames an SVG's size must hold, after the first, before it is rasterised at exactly that size.
constexpr uint32_t STEADY_FRAMES = 2;
// Frames between two exact rasterisations of one SVG: one that keeps growing slowly is not
// rasterised every few frames.
constexpr uint64_t EXACT_INTERVAL = 30;
// Exact sizes kept per SVG.
constexpr size_t MAX_EXACT_LEVELS = 3;

// The width and height of the root element when both are whole pixels ("190" or "190px"), which
// is then exactly the size SDL_image rasterises the image at by itself.
std::optional<std::pair<int, int>> DeclaredSize(const std::string& svg) {
    const size_t start = svg.find("<svg");
    if (start == std::string::npos)
        return std::nullopt;
    const size_t end = svg.find('>', start);
    if (end == std::string::npos)
        return std::nullopt;
    const std::string_view tag(svg.data() + start, end - start);
    auto attribute = [&tag](std::string_view name) -> std::optional<int> {
        for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
            // A whole name ("width", not "stroke-width"), then ="digits" or ="digitspx".
            if (!std::isspace(static_cast<unsigned char>(tag[at - 1])))
                continue;
            size_t i = at + name.size();
            if (tag.substr(i, 2) != "=\"")
                return std::nullopt;
            i += 2;
            long value = 0;
            size_t digits = 0;
            for (; i < tag.size() && std::isdigit(static_cast<unsigned char>(tag[i])) && digits < 6;
                 ++i, ++digits)
                value = value * 10 + (tag[i] - '0');
            if (tag.substr(i, 3) == "px\"")
                i += 2;
            if (digits == 0 || i >= tag.size() || tag[i] != '"' || value <= 0)
                return std::nullopt;
            return static_cast<int>(value);
        }
        return std::nullopt;
    };
    const auto width = attribute("width");
    const auto height = attribute("height");
    if (!width || !height)
        return std::nullopt;
    return std::make_pair(*width, *height);
}

// A sprite rasterised in its own shape whose height falls between two whole pixels has a last row
// only partly inside the image, its alpha counting the part it covers. Stretched to another height,
// that row would draw as a see-through line along the sprite's edge (a band between two caps, in a
// small window). What the image holds there continues the row above it: each pixel of the last
// row takes the row above's where that one is more opaque.
void FillLastRow(SDL_Surface* surface, double contentHeight) {
    const double inside = contentHeight - std::floor(contentHeight);
    if (surface == nullptr || surface->h < 2 || surface->format->BytesPerPixel != 4 ||
        surface->format->Amask == 0 || inside < 0.01 || inside > 0.99 ||
        static_cast<int>(std::floor(contentHeight)) != surface->h - 1 || SDL_MUSTLOCK(surface))
        return;
    const Uint32 mask = surface->format->Amask;
    auto* last = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                           static_cast<ptrdiff_t>(surface->h - 1) * surface->pitch);
    const Uint32* above =
        reinterpret_cast<const Uint32*>(reinterpret_cast<const Uint8*>(last) - surface->pitch);
    for (int x = 0; x < surface->w; ++x)
        if ((above[x] & mask) > (last[x] & mask))
            last[x] = above[x];
}

bool EndsWith(const std::string& s, const char* suffix) {
    size_t n = std::char_traits<char>::length(suffix);
    if (s.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i])
            return false;
    return true;
}
} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    SdlAllocator::Install();
}

TextureCache::~TextureCache() {
    if (worker_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        worker_.join();
    }
    for (Made& m : made_)
        SDL_FreeSurface(m.surface);
    for (auto& [path, entry] : entries_) {
        for (Level& level : entry.levels)
            SDL_DestroyTexture(level.texture.texture);
        SDL_FreeSurface(entry.natural);
    }
}

namespace {
// Where the image has something to show, and whether it is opaque all over.
void FindContent(SDL_Surface* surface, SpriteTexture& texture) {
    const SDL_PixelFormat* format = surface->format;
    texture.contentX = 0;
    texture.contentY = 0;
    texture.contentWidth = surface->w;
    texture.contentHeight = surface->h;
    if (format->Amask == 0) {
        texture.opaque = format->palette == nullptr && !SDL_HasColorKey(surface);
        return;
    }
    texture.opaque = false;
    if (format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface))
        return;
    int left = surface->w;
    int right = -1;
    int top = surface->h;
    int bottom = -1;
    bool opaque = true;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                          static_cast<size_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const Uint32 alpha = row[x] & format->Amask;
            if (alpha != format->Amask)
                opaque = false;
            if (alpha != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    texture.opaque = opaque;
    if (right < 0) {
        texture.contentWidth = 0;
        texture.contentHeight = 0;
        return;
    }
    texture.contentX = left;
    texture.contentY = top;
    texture.contentWidth = right - left + 1;
    texture.contentHeight = bottom - top + 1;
}
} // namespace

int TextureCache::ScaleStep(float scale) {
    if (!(scale > 0.0f))
        return -64;
    scale = std::min(scale, 1e6f); // also keeps an infinite scale out of the integer cast
    // A hair of tolerance keeps an exact step (1.0, 2.0) from rounding up to the next one.
    return static_cast<int>(std::ceil(std::log2(scale) * 4.0f - 1e-3f));
}

float TextureCache::StepScale(int step) {
    return std::exp2(static_cast<float>(step) / 4.0f);
}

TextureCache::Entry& TextureCache::Find(const std::string& path) {
    auto it = entries_.find(path);
    if (it != entries_.end())
        return it->second;
    Entry& entry = entries_[path];
    Load(path, entry);
    return entry;
}

void TextureCache::Load(const std::string& path, Entry& entry) {
    auto file = Resources::ResolveSprite(path);
    if (!file) {
        entry.missing = true;
        Log::Warning(TAG, "sprite \"" + path + "\" not found; it is not drawn");
        return;
    }
    std::string name = file->string();
    if (EndsWith(name, ".svg")) {
        auto text = Resources::ReadFile(*file);
        if (!text) {
            entry.missing = true;
            Log::Error(TAG, "cannot read sprite file " + name);
            return;
        }
        if (text->find("<svg") == std::string::npos) {
            entry.missing = true;
            Log::Error(TAG, "sprite file " + name + " is not an SVG image");
            return;
        }
        entry.svg = true;
        entry.svgText = std::move(*text);
        // Sized in whole pixels: nothing needs rasterising before the first draw, at the size drawn.
        if (auto size = DeclaredSize(entry.svgText)) {
            entry.naturalWidth = size->first;
            entry.naturalHeight = size->second;
            return;
        }
        SDL_Surface* surface = Rasterise(entry, 0);
        ++rasterisations_;
        if (surface != nullptr && (surface->w <= 0 || surface->h <= 0)) {
            SDL_FreeSurface(surface);
            surface = nullptr;
            SDL_SetError("the image is empty");
        }
        if (surface == nullptr) {
            entry.missing = true;
            Log::Error(TAG, "cannot rasterise " + name + ": " + IMG_GetError());
            return;
        }
        entry.naturalWidth = surface->w;
        entry.naturalHeight = surface->h;
        // Becomes a texture only if the sprite is first drawn at its own size: a window smaller than
        // the reference screen never holds the full-size copies.
        entry.natural = surface;
        return;
    }
    SDL_Surface* surface = IMG_Load(name.c_str());
    ++rasterisations_;
    if (surface == nullptr) {
        entry.missing = true;
        Log::Error(TAG, "cannot load " + name + ": " + IMG_GetError());
        return;
    }
    entry.naturalWidth = surface->w;
    entry.naturalHeight = surface->h;
    if (!AddLevel(entry, 0, surface))
        entry.missing = true;
}

SDL_Surface* TextureCache::Rasterise(const Entry& entry, int width) {
    SDL_RWops* rw = SDL_RWFromConstMem(entry.svgText.data(), static_cast<int>(entry.svgText.size()));
    if (rw == nullptr)
        return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, 0);
    SDL_RWclose(rw);
    return surface;
}

bool TextureCache::AddLevel(Entry& entry, int step, SDL_Surface* surface, const SpriteTexture* content,
                            bool exact) {
    SpriteTexture made;
    if (content != nullptr)
        made = *content;
    else
        FindContent(surface, made);
    const bool opaque = made.opaque;
    SDL_Texture* texture = SoftwareQuads::Texture(renderer_, surface);
    int w = surface->w;
    int h = surface->h;
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        Log::Error(TAG, std::string("cannot make a texture: ") + SDL_GetError());
        return false;
    }
    // An image without a transparent pixel is copied, not blended (RenderContext blends it again
    // while it is faded or turned).
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    made.texture = texture;
    made.serial = ++serial_;
    made.width = w;
    made.height = h;
    entry.levels.push_back({step, made, frame_, exact});
    bytes_ += static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    return true;
}

std::optional<Vec2> TextureCache::NaturalSize(const std::string& path) {
    Entry& entry = Find(path);
    if (entry.missing)
        return std::nullopt;
    return Vec2{static_cast<float>(entry.naturalWidth), static_cast<float>(entry.naturalHeight)};
}

int TextureCache::StepFor(const Entry& entry, float pixelWidth, float pixelHeight) {
    if (!entry.svg || entry.naturalWidth <= 0 || entry.naturalHeight <= 0)
        return 0;
    float scale = std::max(pixelWidth / static_cast<float>(entry.naturalWidth),
                           pixelHeight / static_cast<float>(entry.naturalHeight));
    int step = ScaleStep(scale);
    // Keep within 1 pixel and MAX_RASTER_SIDE pixels on the longer side.
    int longer = std::max(entry.naturalWidth, entry.naturalHeight);
    int maxStep = static_cast<int>(std::floor(
        std::log2(static_cast<float>(MAX_RASTER_SIDE) / static_cast<float>(longer)) * 4.0f + 1e-3f));
    int minStep = ScaleStep(1.0f / static_cast<float>(longer));
    return std::clamp(step, minStep, std::max(minStep, maxStep));
}

int TextureCache::StepWidth(const Entry& entry, int step) {
    return std::max(1, static_cast<int>(std::ceil(static_cast<float>(entry.naturalWidth) * StepScale(step))));
}

void TextureCache::Prepare(const std::string& path, float pixelWidth, float pixelHeight) {
    Entry& entry = Find(path);
    if (entry.missing || !entry.svg)
        return;
    // One rasterised to learn its size is left to Get, which decides what becomes of that raster.
    if (entry.natural != nullptr)
        return;
    // Get draws a sprite seen for the first time at its exact size.
    if (exact_ && entry.levels.empty()) {
        if (const std::optional<std::pair<int, int>> size = ExactSize(entry, pixelWidth, pixelHeight)) {
            // Only the first size noted is rasterised exactly; Get takes steps for the others.
            for (const Pending& p : pending_)
                if (p.entry == &entry && p.exact)
                    return;
            pending_.push_back({&entry, 0, size->first, size->second, true});
            return;
        }
    }
    const int step = StepFor(entry, pixelWidth, pixelHeight);
    for (const Level& level : entry.levels)
        if (!level.exact && level.step == step)
            return;
    for (const Pending& p : pending_)
        if (p.entry == &entry && !p.exact && p.step == step)
            return;
    pending_.push_back({&entry, step, StepWidth(entry, step), 0, false});
}

size_t TextureCache::RasterBytes(const Pending& p) {
    const Entry& e = *p.entry;
    const double height = p.exact ? p.height
                          : e.naturalWidth > 0
                              ? std::ceil(static_cast<double>(p.width) * e.naturalHeight / e.naturalWidth)
                              : 0.0;
    return static_cast<size_t>(static_cast<double>(p.width) * std::max(height, 1.0) * 4.0);
}

void TextureCache::RasterisePending() {
    // In batches of at most RASTERS_HELD bytes of rasters (one larger sprite alone): a scene's
    // backgrounds are not all held as rasters beside their textures at once, while its many small
    // sprites still rasterise side by side.
    for (size_t from = 0; from < pending_.size();) {
        size_t to = from + 1;
        for (size_t bytes = RasterBytes(pending_[from]); to < pending_.size(); ++to) {
            bytes += RasterBytes(pending_[to]);
            if (bytes > RASTERS_HELD)
                break;
        }
        RasteriseBatch(from, to);
        from = to;
    }
    pending_.clear();
}

void TextureCache::RasteriseBatch(size_t from, size_t to) {
    const size_t count = to - from;
    std::vector<Made> made(count);
    // Taken in the order noted (a scene's backgrounds, its largest sprites, come first) and made
    // into textures in that order as each is ready.
    std::vector<std::atomic<bool>> ready(count);
    std::atomic<size_t> next{0};
    std::mutex doneMutex;
    std::condition_variable done;
    auto rasterise = [this, from, &made, &ready, &doneMutex, &done](size_t i) {
        made[i].wanted = pending_[from + i];
        RasteriseWanted(made[i]);
        {
            std::lock_guard<std::mutex> lock(doneMutex);
            ready[i] = true;
        }
        done.notify_all();
    };
    auto work = [&next, &rasterise, count] {
        for (size_t i = next++; i < count; i = next++)
            rasterise(i);
    };
    const size_t threads =
        std::min<size_t>({count, std::max(1u, std::thread::hardware_concurrency()), size_t{8}});
    std::vector<std::thread> workers;
    for (size_t k = 1; k < threads; ++k)
        workers.emplace_back(work);
    // Textures are made in the order the sprites were noted, as Get would have made them.
    for (size_t i = 0; i < count; ++i) {
        while (!ready[i]) {
            // Rasterises one more while the next in order is under way elsewhere.
            if (const size_t k = next++; k < count) {
                rasterise(k);
                continue;
            }
            std::unique_lock<std::mutex> lock(doneMutex);
            done.wait(lock, [&ready, i] { return ready[i].load(); });
        }
        // A sprite that fails here is left to Get, which tries it again and says why.
        if (made[i].surface == nullptr)
            continue;
        const Pending& p = made[i].wanted;
        ++rasterisations_;
        AddLevel(*p.entry, p.step, made[i].surface, &made[i].content, p.exact);
        if (p.exact)
            p.entry->exactFrame = frame_;
    }
    for (std::thread& w : workers)
        w.join();
}

const SpriteTexture* TextureCache::Get(const std::string& path, float pixelWidth, float pixelHeight) {
    Entry& entry = Find(path);
    if (entry.missing)
        return nullptr;
    // A sprite first seen mid-scene is rasterised by the worker, ahead of any new size, and shows
    // from the frame it is ready: its rasterisation would hold this frame up.
    if (background_ && entry.svg && entry.levels.empty() && entry.natural == nullptr &&
        !entry.backgroundFailed) {
        if (!entry.awaitingFirst) {
            entry.awaitingFirst = true;
            const std::optional<std::pair<int, int>> size =
                exact_ ? ExactSize(entry, pixelWidth, pixelHeight) : std::nullopt;
            if (size) {
                entry.exactFrame = frame_;
                Queue({&entry, 0, size->first, size->second, true}, true);
            } else {
                const int step = StepFor(entry, pixelWidth, pixelHeight);
                Queue({&entry, step, StepWidth(entry, step), 0, false}, true);
            }
        }
        return nullptr;
    }
    if (exact_ && entry.svg)
        if (const SpriteTexture* texture = GetExact(entry, pixelWidth, pixelHeight))
            return texture;
    const int step = StepFor(entry, pixelWidth, pixelHeight);
    for (Level& level : entry.levels) {
        if ((!level.exact && level.step == step) || !entry.svg) {
            level.lastUsed = frame_;
            return &level.texture;
        }
    }
    // A sprite drawn before is drawn from the size it has nearest while this one is made.
    if (background_ && !entry.levels.empty() && !entry.backgroundFailed) {
        Queue({&entry, step, StepWidth(entry, step), 0, false});
        Level& nearest = Nearest(entry, pixelWidth);
        nearest.lastUsed = frame_;
        return &nearest.texture;
    }
    SDL_Surface* natural = entry.natural;
    entry.natural = nullptr;
    if (natural != nullptr && step == 0) {
        if (AddLevel(entry, 0, natural))
            return &entry.levels.back().texture;
    } else {
        SDL_FreeSurface(natural);
    }
    const int width = StepWidth(entry, step);
    SDL_Surface* surface = Rasterise(entry, width);
    ++rasterisations_;
    if (surface == nullptr || !AddLevel(entry, step, surface)) {
        Log::Error(TAG, "cannot rasterise \"" + path + "\" at " + std::to_string(width) + " pixels");
        // Fall back on any step already there rather than drawing nothing; a sprite never drawn
        // is not tried again every frame.
        if (entry.levels.empty()) {
            entry.missing = true;
            return nullptr;
        }
        entry.levels.front().lastUsed = frame_;
        return &entry.levels.front().texture;
    }
    return &entry.levels.back().texture;
}

std::optional<std::pair<int, int>> TextureCache::ExactSize(const Entry& entry, float pixelWidth,
                                                           float pixelHeight) {
    if (entry.naturalWidth <= 0 || entry.naturalHeight <= 0 || !(pixelWidth >= 1.0f) ||
        !(pixelHeight >= 1.0f) || pixelWidth > MAX_RASTER_SIDE || pixelHeight > MAX_RASTER_SIDE)
        return std::nullopt;
    return std::make_pair(static_cast<int>(std::lround(pixelWidth)),
                          static_cast<int>(std::lround(pixelHeight)));
}

SDL_Surface* TextureCache::RasteriseExact(const Entry& entry, int width, int height) {
    SDL_Surface* surface = Rasterise(entry, width);
    if (surface != nullptr && entry.naturalWidth > 0)
        FillLastRow(surface, static_cast<double>(width) * entry.naturalHeight / entry.naturalWidth);
    if (surface == nullptr || (surface->w == width && surface->h == height))
        return surface;
    // SDL_image keeps the image's shape: a sprite drawn a little out of it (or a pixel taller
    // than SDL_image rounds it) is stretched the rest of the way.
    SDL_Surface* exact = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, surface->format->format);
    if (exact != nullptr && (surface->format->BytesPerPixel != 4 ||
                             SDL_SoftStretchLinear(surface, nullptr, exact, nullptr) != 0)) {
        SDL_FreeSurface(exact);
        exact = nullptr;
    }
    SDL_FreeSurface(surface);
    return exact;
}

const SpriteTexture* TextureCache::GetExact(Entry& entry, float pixelWidth, float pixelHeight) {
    const std::optional<std::pair<int, int>> size = ExactSize(entry, pixelWidth, pixelHeight);
    if (!size)
        return nullptr;
    const auto [width, height] = *size;
    // Within a pixel it is the same copy: a size that wavers by a hair keeps its texture.
    for (Level& level : entry.levels) {
        if (level.exact && std::fabs(static_cast<float>(level.texture.width) - pixelWidth) < 1.0f &&
            std::fabs(static_cast<float>(level.texture.height) - pixelHeight) < 1.0f) {
            level.lastUsed = frame_;
            return &level.texture;
        }
    }
    if (entry.askedWidth != width || entry.askedHeight != height) {
        entry.askedWidth = width;
        entry.askedHeight = height;
        entry.steadyFrames = 0;
    } else if (entry.askedFrame + 1 == frame_) {
        ++entry.steadyFrames;
    } else if (entry.askedFrame != frame_) {
        entry.steadyFrames = 0;
    }
    entry.askedFrame = frame_;
    const bool first = entry.levels.empty();
    const bool steady = entry.steadyFrames >= STEADY_FRAMES && frame_ >= entry.exactFrame + EXACT_INTERVAL;
    if (!first && !steady)
        return nullptr;
    if (!first && background_ && !entry.backgroundFailed) {
        entry.exactFrame = frame_;
        Queue({&entry, 0, width, height, true});
        return nullptr;
    }
    SDL_Surface* surface = nullptr;
    if (entry.natural != nullptr && entry.natural->w == width && entry.natural->h == height) {
        surface = entry.natural;
        entry.natural = nullptr;
    } else {
        surface = RasteriseExact(entry, width, height);
        ++rasterisations_;
    }
    entry.exactFrame = frame_;
    if (surface == nullptr)
        return nullptr; // the step Get falls back on says why, if it fails too
    MakeRoomForExact(entry);
    if (!AddLevel(entry, 0, surface, nullptr, true))
        return nullptr;
    SDL_FreeSurface(entry.natural);
    entry.natural = nullptr;
    return &entry.levels.back().texture;
}

void TextureCache::MakeRoomForExact(Entry& entry) {
    // The least recently used exact size goes.
    size_t exact = 0;
    size_t oldest = entry.levels.size();
    for (size_t i = 0; i < entry.levels.size(); ++i) {
        if (!entry.levels[i].exact)
            continue;
        ++exact;
        if (oldest == entry.levels.size() || entry.levels[i].lastUsed < entry.levels[oldest].lastUsed)
            oldest = i;
    }
    if (exact >= MAX_EXACT_LEVELS)
        DropLevel(entry, oldest);
}

void TextureCache::DropLevel(Entry& entry, size_t index) {
    const Level& level = entry.levels[index];
    bytes_ -= static_cast<size_t>(level.texture.width) * static_cast<size_t>(level.texture.height) * 4;
    SDL_DestroyTexture(level.texture.texture);
    ++generation_;
    entry.levels.erase(entry.levels.begin() + static_cast<std::ptrdiff_t>(index));
}

void TextureCache::Queue(const Pending& wanted, bool first) {
    if (std::find(handed_.begin(), handed_.end(), wanted) != handed_.end())
        return;
    handed_.push_back(wanted);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (first)
            queue_.push_front(wanted);
        else
            queue_.push_back(wanted);
    }
    if (!worker_.joinable())
        worker_ = std::thread([this] { Work(); });
    wake_.notify_one();
}

void TextureCache::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_)
            return;
        Made made{queue_.front()};
        queue_.pop_front();
        lock.unlock();
        RasteriseWanted(made);
        lock.lock();
        made_.push_back(made);
        wake_.notify_all();
    }
}

void TextureCache::RasteriseWanted(Made& made) {
    const Pending& p = made.wanted;
    made.surface = p.exact ? RasteriseExact(*p.entry, p.width, p.height) : Rasterise(*p.entry, p.width);
    if (made.surface != nullptr)
        FindContent(made.surface, made.content);
}

TextureCache::Level& TextureCache::Nearest(Entry& entry, float pixelWidth) {
    Level* best = &entry.levels.front();
    float bestDistance = 1e30f;
    for (Level& level : entry.levels) {
        const float distance =
            std::fabs(std::log(static_cast<float>(level.texture.width) / std::max(pixelWidth, 1.0f)));
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &level;
        }
    }
    return *best;
}

void TextureCache::Collect() {
    std::vector<Made> made;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        made.swap(made_);
    }
    for (Made& m : made) {
        Pending& p = m.wanted;
        std::erase(handed_, p);
        p.entry->awaitingFirst = false;
        if (m.surface == nullptr) {
            // Get rasterises it itself next time, and says why it fails.
            p.entry->backgroundFailed = true;
            continue;
        }
        ++rasterisations_;
        if (p.exact)
            MakeRoomForExact(*p.entry);
        AddLevel(*p.entry, p.step, m.surface, &m.content, p.exact);
    }
}

void TextureCache::FinishBackground() {
    std::unique_lock<std::mutex> lock(mutex_);
    wake_.wait(lock, [this] { return made_.size() >= handed_.size(); });
    lock.unlock();
    Collect();
}

void TextureCache::DropRemakeable() {
    for (auto& [path, entry] : entries_)
        if (entry.svg)
            while (!entry.levels.empty())
                DropLevel(entry, entry.levels.size() - 1);
}

size_t TextureCache::textureCount() const {
    size_t count = 0;
    for (const auto& [path, entry] : entries_)
        count += entry.levels.size();
    return count;
}

void TextureCache::EndFrame() {
    if (!handed_.empty())
        Collect();
    if (bytes_ > budget_) {
        std::vector<std::tuple<uint64_t, Entry*, SDL_Texture*>> candidates;
        for (auto& [path, entry] : entries_)
            for (const Level& level : entry.levels)
                // PNG sprites are loaded once and kept; only SVG steps can be made again.
                if (entry.svg && level.lastUsed < frame_)
                    candidates.emplace_back(level.lastUsed, &entry, level.texture.texture);
        std::sort(candidates.begin(), candidates.end(),
                  [](const auto& x, const auto& y) { return std::get<0>(x) < std::get<0>(y); });
        for (auto& [used, entry, texture] : candidates) {
            if (bytes_ <= budget_)
                break;
            auto it =
                std::find_if(entry->levels.begin(), entry->levels.end(),
                             [wanted = texture](const Level& l) { return l.texture.texture == wanted; });
            if (it == entry->levels.end())
                continue;
            DropLevel(*entry, static_cast<size_t>(it - entry->levels.begin()));
        }
    }
    ++frame_;
}

} // namespace engine
