// The start of fever mode, frame by frame: no frame goes dark over the whole screen, and the fever
// dressing (lightnings, banner, the "fever" text) leaves the time and the score readable.

#include "LevelScenarioSupport.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "level/controls/InGameControlsManager.h"

#include <SDL_image.h>

namespace game::scenarios {
namespace {

constexpr const char* LEVEL = "0:1:Easy";
/// A small off-screen surface keeps a screenshot per frame cheap.
constexpr int WIDTH = 270;
constexpr int HEIGHT = 480;
constexpr uint64_t BEFORE = 20;
constexpr uint64_t AFTER = 250;

std::unique_ptr<GameDriver> FeverDriver(const std::filesystem::path& folder) {
    const LevelTiming timing = TimingOf("Level_01", Difficulty::Easy);
    std::unique_ptr<GameDriver> made = MakeDriver(LEVEL, OnBeatPlayer(timing), folder);
    if (!made)
        return nullptr;
    LaunchOptions options = made->options();
    options.width = WIDTH;
    options.height = HEIGHT;
    return std::make_unique<GameDriver>(options);
}

/// Mean brightness of a picture, 0 to 1.
double Brightness(const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (loaded == nullptr)
        return -1.0;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    double sum = 0.0;
    for (int y = 0; y < s->h; ++y) {
        const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
            sum += (0.2126 * p[4 * x] + 0.7152 * p[4 * x + 1] + 0.0722 * p[4 * x + 2]) / 255.0;
    }
    const double mean = sum / (static_cast<double>(s->w) * s->h);
    SDL_FreeSurface(s);
    return mean;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(FeverStartTest, NoFrameGoesDarkAndTheTimeAndScoreStayClear) {
    TempFolder folder("fever-start");
    // First run: the frame fever starts at (the runs repeat exactly).
    uint64_t feverFrame = 0;
    {
        std::unique_ptr<GameDriver> driver = FeverDriver(folder.path);
        ASSERT_NE(driver, nullptr);
        driver->Start();
        while (feverFrame == 0 && driver->engine().FrameCount() < 24000) {
            ASSERT_TRUE(driver->Step());
            if (LevelManager* manager = FindLevelManager();
                manager != nullptr && manager->GetLevelMode() == LevelMode::FEVER)
                feverFrame = driver->engine().FrameCount();
        }
    }
    ASSERT_NE(feverFrame, 0u) << "the on-beat player never reached fever";

    // Second run: a picture of every frame around it, and where the dressing lies.
    std::vector<double> brightness;
    std::string covered;
    std::unique_ptr<GameDriver> driver = FeverDriver(folder.path);
    driver->Start();
    while (driver->engine().FrameCount() < feverFrame + AFTER) {
        const uint64_t frame = driver->engine().FrameCount() + 1;
        const std::string shot = (folder.path / ("f" + std::to_string(frame) + ".png")).string();
        if (frame + BEFORE >= feverFrame)
            engine::Renderer::Instance()->RequestScreenshot(shot);
        ASSERT_TRUE(driver->Step());
        if (frame + BEFORE < feverFrame)
            continue;
        brightness.push_back(Brightness(shot));
        std::filesystem::remove(shot);
        InGameControlsManager* controls = FindLevelManager()->GetControlsManager();
        ASSERT_NE(controls, nullptr);
        engine::GameObject* frameObject = controls->MachineInterfaceViewGameObject.Get();
        for (engine::GameObject* display :
             {controls->MachineTimeViewGameObject.Get(), controls->MachineScoreViewGameObject.Get()}) {
            const engine::Rect text = display->GetComponent<engine::RectTransform>()->GetScreenRect();
            for (const char* dressing : {"FeverLightningsFx", "FeverTextFx", "FeverText"}) {
                engine::Transform* found =
                    frameObject->transform().Find(std::string("TopContainer/") + dressing);
                if (found == nullptr || !found->gameObject().activeInHierarchy())
                    continue;
                auto* image = found->gameObject().GetComponent<engine::Image>();
                if (image == nullptr || !image->isActiveAndEnabled() || image->color().a <= 0.0f)
                    continue;
                // Drawn over the display only if it comes after it among the frame's children.
                if (found->GetSiblingIndex() < display->transform().GetSiblingIndex())
                    continue;
                if (Overlap(found->gameObject().GetComponent<engine::RectTransform>()->GetScreenRect(),
                            text) &&
                    covered.empty())
                    covered = std::string(dressing) + " over " + display->name() + " at frame " +
                              std::to_string(frame);
            }
        }
    }
    ASSERT_EQ(brightness.size(), BEFORE + AFTER + 1);
    EXPECT_EQ(covered, "");
    // Before the fever, the level's usual brightness; no frame after it much darker than that, and no
    // frame a dip below both its neighbours.
    double before = 1.0;
    for (size_t i = 0; i < BEFORE; ++i)
        before = std::min(before, brightness[i]);
    for (size_t i = BEFORE; i < brightness.size(); ++i) {
        EXPECT_GT(brightness[i], before - 0.1) << "frame " << feverFrame - BEFORE + i;
        if (i + 1 < brightness.size()) {
            EXPECT_GT(brightness[i], std::min(brightness[i - 1], brightness[i + 1]) - 0.05)
                << "frame " << feverFrame - BEFORE + i;
        }
    }
}

} // namespace
} // namespace game::scenarios
