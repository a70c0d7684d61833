// The door covers everything a level draws while it is closed: nothing a level spawns sorts above
// it, nothing is drawn over the whole screen after the cameras, and only the recap comes in over it.

#include "LevelScenarioSupport.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "frame/scenes/TransitionAnimation.h"
#include "level/controls/ControlsTemplates.h"

#include <SDL_image.h>
#include <set>

namespace game::scenarios {
namespace {

constexpr const char* LEVEL = "0:1:Easy";

std::string NameOf(const engine::Drawable* d) {
    if (const auto* component = dynamic_cast<const engine::Component*>(d))
        return component->gameObject().name();
    return "an unnamed drawable";
}

/// What the frames of a run showed of the drawing order.
struct OrderLog {
    std::string problem;
    std::set<std::string> seen;
    int framesChecked = 0;
};

void CheckDrawingOrder(LevelManager& manager, OrderLog& log) {
    if (!log.problem.empty())
        return;
    TransitionAnimation* door = manager.transitionAnimation();
    engine::GameObject* doorObject = door != nullptr ? door->GetTransitionDoorGameObject() : nullptr;
    if (doorObject == nullptr)
        return; // the door comes with the controller's start
    std::set<const engine::Drawable*> doorParts;
    std::pair<int, int> lowest{INT32_MAX, INT32_MAX};
    std::pair<int, int> highest{INT32_MIN, INT32_MIN};
    for (engine::SpriteRenderer* part : doorObject->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        doorParts.insert(part);
        const std::pair<int, int> key{part->drawLayer(), part->drawOrder()};
        lowest = std::min(lowest, key);
        highest = std::max(highest, key);
    }
    if (doorParts.empty()) {
        log.problem = "the door has no parts";
        return;
    }
    ++log.framesChecked;
    for (const engine::Drawable* d : engine::RenderRegistry::Current().drawables()) {
        if (doorParts.count(d) != 0)
            continue;
        const std::string name = NameOf(d);
        log.seen.insert(name);
        const std::string at = " at frame " + std::to_string(engine::Engine::Current().FrameCount());
        if (d->drawSpace() == engine::DrawSpace::Overlay) {
            log.problem = name + " is drawn over the whole screen after the cameras" + at;
            return;
        }
        const std::pair<int, int> key{d->drawLayer(), d->drawOrder()};
        const bool recap = dynamic_cast<const engine::Canvas*>(d) != nullptr && name == "RecapCanvas";
        if (recap ? !(key > highest) : !(key < lowest)) {
            log.problem = name + (recap ? " sorts below the door" : " sorts above the door") + at;
            return;
        }
    }
}

TEST(DoorOrderTest, NothingALevelSpawnsSortsAboveTheDoorButTheRecap) {
    TempFolder folder("door-order");
    const LevelTiming timing = TimingOf("Level_01", Difficulty::Easy);
    OrderLog log;
    LevelRun run = PlayLevel(LEVEL, OnBeatPlayer(timing), folder.path, 7, {},
                             [&](LevelManager& manager) { CheckDrawingOrder(manager, log); });
    EXPECT_TRUE(run.reachedRecap) << run.failure;
    EXPECT_TRUE(run.feverAtEnd);
    EXPECT_EQ(log.problem, "");
    EXPECT_GT(log.framesChecked, 1000);
    // The check saw the interface, the recap, the intern and the site, not an empty scene.
    std::string seen;
    for (const std::string& name : log.seen)
        seen += name + " ";
    for (const char* name : {"LevelCanvas", "RecapCanvas", "Fence"})
        EXPECT_EQ(log.seen.count(name), 1u) << name << " not among: " << seen;
}

struct Picture {
    explicit Picture(const std::string& file) : surface(IMG_Load(file.c_str())) {
        if (surface != nullptr) {
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(surface);
            surface = rgba;
        }
    }
    ~Picture() {
        if (surface != nullptr)
            SDL_FreeSurface(surface);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    /// Mean absolute difference of the colour channels with another picture of the same size, 0 to 255.
    double MeanDifference(const Picture& other) const {
        if (surface == nullptr || other.surface == nullptr || surface->w != other.surface->w ||
            surface->h != other.surface->h)
            return 255.0;
        double sum = 0.0;
        for (int y = 0; y < surface->h; ++y) {
            const auto* a = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
            const auto* b = static_cast<const uint8_t*>(other.surface->pixels) + y * other.surface->pitch;
            for (int x = 0; x < surface->w * 4; ++x)
                if (x % 4 != 3)
                    sum += std::abs(static_cast<int>(a[x]) - static_cast<int>(b[x]));
        }
        return sum / (3.0 * surface->w * surface->h);
    }
    SDL_Surface* surface;
};

/// Runs the game to `frames` with one screenshot at the last frame.
std::string ShotOf(const std::vector<std::string>& more, const std::filesystem::path& folder,
                   const std::string& name, int frame) {
    const std::string file = (folder / name).string();
    std::vector<std::string> args = {"--headless",
                                     "--frames",
                                     std::to_string(frame),
                                     "--data-dir",
                                     (folder / "data").string(),
                                     "--screenshot",
                                     std::to_string(frame) + ":" + file};
    args.insert(args.end(), more.begin(), more.end());
    GameDriver::RegisterContent();
    EXPECT_EQ(GameDriver::Main(args), 0);
    return file;
}

TEST(DoorOrderTest, TheClosedDoorOfALevelLooksLikeTheDoorAlone) {
    TempFolder folder("door-shot");
    // Home shows nothing but its closed door before it opens; the level's closed door must look the
    // same, with none of the heads-up display, the pause button, the intern or the fence over it.
    const std::string doorAlone = ShotOf({"--scene", "HomeScene"}, folder.path, "door.png", 2);
    const std::string level =
        ShotOf({"--scene", "LevelScene", "--level", LEVEL}, folder.path, "level.png", 2);
    Picture a(doorAlone);
    Picture b(level);
    ASSERT_NE(a.surface, nullptr);
    ASSERT_NE(b.surface, nullptr);
    // Edges of the door differ by a fraction of a pixel between the two cameras; the heads-up display
    // alone would add about 10.
    EXPECT_LT(a.MeanDifference(b), 4.0);
}

} // namespace
} // namespace game::scenarios
