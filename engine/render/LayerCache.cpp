#include "engine/render/LayerCache.h"

#include "engine/render/DrawBatch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
// Past this many live commands the ones further on are held against their union alone.
constexpr size_t MAX_LIVE_RECTS = 64;
// Frames a command must have held still to be taken into a cache that is still in use.
constexpr uint32_t SETTLED_FRAMES = 60;
// Pixels the camera may slide before the cache must be drawn again.
constexpr int MARGIN = 48;

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

SDL_FRect ToFloat(const SDL_Rect& r) {
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
            static_cast<float>(r.h)};
}

SDL_FRect Union(const SDL_FRect& a, const SDL_FRect& b) {
    const float x0 = std::min(a.x, b.x);
    const float y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.w, b.x + b.w);
    const float y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The live commands met so far, as rectangles; a cached command must overlap none of them.
class LiveArea {
public:
    explicit LiveArea(std::vector<SDL_FRect>& rects) : rects_(rects) { rects_.clear(); }
    void Add(const SDL_FRect& r) {
        if (rects_.size() < MAX_LIVE_RECTS) {
            rects_.push_back(r);
            return;
        }
        rest_ = hasRest_ ? Union(rest_, r) : r;
        hasRest_ = true;
    }
    bool Overlaps(const SDL_FRect& r) const {
        if (hasRest_ && DrawList::Overlap(rest_, r))
            return true;
        return std::any_of(rects_.begin(), rects_.end(),
                           [&r](const SDL_FRect& x) { return DrawList::Overlap(x, r); });
    }

private:
    std::vector<SDL_FRect>& rects_;
    SDL_FRect rest_{};
    bool hasRest_ = false;
};
} // namespace

LayerCache::~LayerCache() {
    if (texture_ != nullptr)
        SDL_DestroyTexture(texture_);
}

void LayerCache::Draw(SDL_Renderer* renderer, const DrawList& list, const SDL_Rect& area, SDL_FPoint view,
                      DrawBatch* batch) {
    const std::vector<DrawCommand>& commands = list.commands();
    // Compared where they stand relative to the camera: a camera that only slides leaves the
    // decor where it was in the cache, which is then copied from a little further along.
    relative_.assign(commands.begin(), commands.end());
    for (DrawCommand& c : relative_)
        if (c.kind != DrawCommand::Kind::Fill)
            c.Shift(-view.x, -view.y);
    Age(relative_);
    inCache_.assign(commands.size(), 0);
    const int slideX = static_cast<int>(std::lround(view.x - builtView_.x));
    const int slideY = static_cast<int>(std::lround(view.y - builtView_.y));
    bool use = texture_ != nullptr && SameRect(area, area_) && !cached_.empty() &&
               std::abs(slideX) <= MARGIN && std::abs(slideY) <= MARGIN && Matches(relative_) &&
               OrderHolds(commands);
    // A cache that holds is made again only to take in what has long held still since. One that
    // no longer holds is made of what has held still as long as it did: whatever broke it (a
    // sprite animated every few frames) is left out, so it does not break the next one too.
    ++frame_;
    uint32_t minAge = SETTLED_FRAMES;
    if (!use) {
        minAge = static_cast<uint32_t>(std::clamp<uint64_t>(frame_ - lastBroken_, 1, SETTLED_FRAMES / 2));
        lastBroken_ = frame_;
    }
    const size_t better = Choose(commands, minAge);
    // A cache that holds is drawn again only when what it would take in pays for the drawing
    // within a second: a rebuild costs about the pixels of everything in it.
    if (!use || (better > cached_.size() && newArea_ * SETTLED_FRAMES >= chosenArea_)) {
        cached_.clear();
        use = Rebuild(renderer, commands, area);
        if (!use)
            cached_.clear();
        else
            builtView_ = view;
    }
    if (use) {
        const SDL_Rect from{MARGIN - static_cast<int>(std::lround(view.x - builtView_.x)),
                            MARGIN - static_cast<int>(std::lround(view.y - builtView_.y)), area.w, area.h};
        SDL_RenderCopy(renderer, texture_, &from, &area);
        cachedLastFrame_ = cached_.size();
    } else {
        cachedLastFrame_ = 0;
    }
    DrawLive(renderer, commands, area, !use, batch);
    Remember(relative_);
}

bool LayerCache::Matches(const std::vector<DrawCommand>& commands) {
    // The cached commands must come again in their order; others may come between them.
    size_t next = 0;
    for (size_t i = 0; i < commands.size() && next < cached_.size(); ++i) {
        if (commands[i] == cached_[next]) {
            inCache_[i] = 1;
            ++next;
        }
    }
    // The first command clears the area: without it the copy would cover what it should not.
    return next == cached_.size() && !commands.empty() && inCache_[0] != 0;
}

bool LayerCache::OrderHolds(const std::vector<DrawCommand>& commands) {
    LiveArea live(live_);
    for (size_t i = 0; i < commands.size(); ++i) {
        if (inCache_[i] == 0)
            live.Add(commands[i].bounds);
        else if (live.Overlaps(commands[i].bounds))
            return false;
    }
    return true;
}

size_t LayerCache::Choose(const std::vector<DrawCommand>& commands, uint32_t minAge) {
    // Into chosen_: a cache still in use keeps its own marks.
    chosen_.assign(commands.size(), 0);
    chosenArea_ = 0.0;
    newArea_ = 0.0;
    if (commands.empty() || !commands[0].cacheable || ages_[0] < minAge)
        return 0;
    LiveArea live(live_);
    size_t count = 0;
    for (size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& c = commands[i];
        if (c.cacheable && ages_[i] >= minAge && !live.Overlaps(c.bounds)) {
            chosen_[i] = 1;
            ++count;
            const double pixels = static_cast<double>(c.bounds.w) * static_cast<double>(c.bounds.h);
            chosenArea_ += pixels;
            if (inCache_[i] == 0)
                newArea_ += pixels;
        } else {
            live.Add(c.bounds);
        }
    }
    return count;
}

void LayerCache::Age(const std::vector<DrawCommand>& commands) {
    ages_.assign(commands.size(), 0);
    for (size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& c = commands[i];
        if (!c.cacheable)
            continue;
        auto range = std::equal_range(previousHashes_.begin(), previousHashes_.end(),
                                      std::make_pair(c.Hash(), size_t{0}),
                                      [](const auto& x, const auto& y) { return x.first < y.first; });
        for (auto it = range.first; it != range.second; ++it)
            if (previous_[it->second] == c)
                ages_[i] = std::max(ages_[i], previousAges_[it->second] + 1);
    }
}

bool LayerCache::Rebuild(SDL_Renderer* renderer, const std::vector<DrawCommand>& commands,
                         const SDL_Rect& area) {
    // The clearing fill alone is not worth a copy.
    if (std::count(chosen_.begin(), chosen_.end(), char{1}) < 2)
        return false;
    // The camera's area with a margin all round, for the camera to slide into.
    // With a spare column when it would be even: SDL copies rows 16-byte aligned at both ends with
    // stores that bypass the caches, so each sprite drawn over the frame next would miss them.
    int w = area.w + 2 * MARGIN;
    if (w % 2 == 0)
        ++w;
    const int h = area.h + 2 * MARGIN;
    if (texture_ != nullptr && (w != textureWidth_ || h != textureHeight_)) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    if (texture_ == nullptr) {
        texture_ = SDL_CreateTexture(renderer, format_, SDL_TEXTUREACCESS_TARGET, w, h);
        if (texture_ == nullptr && format_ != SDL_PIXELFORMAT_ARGB8888)
            texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (texture_ == nullptr)
            return false;
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
        textureWidth_ = w;
        textureHeight_ = h;
    }
    SDL_Texture* screen = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, texture_) != 0)
        return false;
    inCache_ = chosen_;
    SDL_RenderSetClipRect(renderer, nullptr);
    const SDL_FRect whole{0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)};
    const auto dx = static_cast<float>(MARGIN - area.x);
    const auto dy = static_cast<float>(MARGIN - area.y);
    for (size_t i = 0; i < commands.size(); ++i) {
        if (inCache_[i] == 0)
            continue;
        cached_.push_back(relative_[i]);
        DrawCommand c = commands[i];
        if (c.kind == DrawCommand::Kind::Fill)
            c.dst = whole; // the clear, over the margin too
        else
            c.Shift(dx, dy);
        c.ComputeBounds();
        if (DrawList::Overlap(c.bounds, whole))
            DrawList::Execute(renderer, c);
    }
    SDL_SetRenderTarget(renderer, screen);
    SDL_RenderSetClipRect(renderer, &area);
    area_ = area;
    ++rebuilds_;
    return true;
}

void LayerCache::DrawLive(SDL_Renderer* renderer, const std::vector<DrawCommand>& commands,
                          const SDL_Rect& area, bool all, DrawBatch* batch) {
    const SDL_FRect areaF = ToFloat(area);
    for (size_t i = 0; i < commands.size(); ++i) {
        if (!all && inCache_[i] != 0)
            continue;
        // Outside the camera's area a command draws nothing; a turned copy would still be turned first.
        if (!DrawList::Overlap(commands[i].bounds, areaF))
            continue;
        if (batch != nullptr)
            batch->Add(commands[i]);
        else
            DrawList::Execute(renderer, commands[i]);
    }
    if (batch != nullptr)
        batch->Flush();
}

void LayerCache::Remember(const std::vector<DrawCommand>& commands) {
    previous_.assign(commands.begin(), commands.end());
    previousAges_.assign(ages_.begin(), ages_.end());
    previousHashes_.clear();
    for (size_t i = 0; i < previous_.size(); ++i)
        if (previous_[i].cacheable)
            previousHashes_.emplace_back(previous_[i].Hash(), i);
    std::sort(previousHashes_.begin(), previousHashes_.end());
}

} // namespace engine
