// A level in windows of other shapes than the phone's: the interface keeps the camera's portrait frame,
// letterboxed like the world, and every button of the play and of the recap stays on screen.

#include "LevelScenarioSupport.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Selectable.h"
#include "level/controls/InGameControlsManager.h"

namespace game::scenarios {
namespace {

struct WindowCase {
    const char* name;
    int width;
    int height;
};

void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.name;
}

std::string Show(const engine::Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float SLACK = 1.0f; // a pixel of rounding
    return inner.x >= outer.x - SLACK && inner.y >= outer.y - SLACK &&
           inner.x + inner.width <= outer.x + outer.width + SLACK &&
           inner.y + inner.height <= outer.y + outer.height + SLACK;
}

/// Every button that can be pressed below `root` lies inside the camera's frame (so inside the window).
void ExpectButtonsInside(engine::GameObject& root, const engine::Rect& frame, const char* moment) {
    int buttons = 0;
    for (engine::Selectable* s : root.GetComponentsInChildren<engine::Selectable>()) {
        auto* rect = s->GetComponent<engine::RectTransform>();
        if (rect == nullptr || !s->IsInteractable())
            continue;
        ++buttons;
        const engine::Rect r = rect->GetScreenRect();
        EXPECT_TRUE(Inside(r, frame))
            << moment << ": " << s->gameObject().name() << " at " << Show(r) << " outside " << Show(frame);
    }
    EXPECT_GT(buttons, 0) << moment;
}

class WindowShapeTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowShapeTest, TheInterfaceKeepsThePortraitFrameAndEveryButtonIsReachable) {
    const WindowCase& c = GetParam();
    TempFolder folder(std::string("window-") + c.name);
    // The debug key L loses the level at once, so that the recap comes in within seconds.
    const std::filesystem::path script = folder.path / "lose.json";
    std::ofstream(script) << R"({"events": [{"frame": 300, "type": "key", "key": "L"}]})";
    CommandLine::Result parsed = CommandLine::Parse(
        {"--headless", "--debug", "--scene", "LevelScene", "--level", "0:1:Easy", "--data-dir",
         (folder.path / "data").string(), "--input-script", script.string()});
    ASSERT_EQ(parsed.error, "");
    parsed.options.width = c.width;
    parsed.options.height = c.height;
    GameDriver::RegisterContent();
    GameDriver driver(parsed.options);
    driver.Start();
    const std::filesystem::path pictures = folder.path;

    auto stepTo = [&](uint64_t frame) {
        while (driver.engine().FrameCount() < frame)
            ASSERT_TRUE(driver.Step());
    };
    auto shoot = [&](const std::string& name) {
        engine::Renderer::Instance()->RequestScreenshot((pictures / name).string());
        ASSERT_TRUE(driver.Step());
        EXPECT_TRUE(std::filesystem::exists(pictures / name));
    };

    stepTo(240);
    ASSERT_EQ(engine::Screen::width(), c.width);
    LevelManager* manager = FindLevelManager();
    ASSERT_NE(manager, nullptr);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const engine::Rect window{0.0f, 0.0f, static_cast<float>(c.width), static_cast<float>(c.height)};
    const engine::Rect frame = camera->pixelRect();
    EXPECT_TRUE(Inside(frame, window)) << Show(frame);
    EXPECT_NEAR(frame.width / frame.height, 1080.0f / 1920.0f, 0.01f) << Show(frame);
    shoot(std::string("play-") + c.name + ".png");

    InGameControlsManager* controls = manager->GetControlsManager();
    ASSERT_NE(controls, nullptr);
    // The level's canvas; the recap waits below the screen on its own.
    engine::GameObject& levelCanvas =
        controls->MachineInterfaceViewGameObject.Get()->transform().parent()->gameObject();
    ExpectButtonsInside(levelCanvas, frame, "in play");
    // The top frame with the time, score and combo spans the camera's frame and no more.
    auto* top = controls->MachineInterfaceViewGameObject.Get()->transform().Find("TopContainer");
    ASSERT_NE(top, nullptr);
    const engine::Rect topRect = top->gameObject().GetComponent<engine::RectTransform>()->GetScreenRect();
    EXPECT_NEAR(topRect.width, frame.width, 1.0f) << Show(topRect);
    EXPECT_TRUE(Inside(topRect, frame)) << Show(topRect);
    for (engine::GameObject* display :
         {controls->MachineTimeViewGameObject.Get(), controls->MachineScoreViewGameObject.Get(),
          controls->MachineComboViewGameObject.Get()}) {
        const engine::Rect r = display->GetComponent<engine::RectTransform>()->GetScreenRect();
        EXPECT_TRUE(Inside(r, topRect)) << display->name() << " at " << Show(r);
    }

    // The recap: in once the level is lost, the door closed and the slide done.
    uint64_t recapFrame = 0;
    while (driver.engine().FrameCount() < 2000 &&
           (recapFrame == 0 || driver.engine().FrameCount() < recapFrame + 300)) {
        ASSERT_TRUE(driver.Step());
        if (recapFrame == 0 && FindLevelManager()->HasGoneToScoreScreen())
            recapFrame = driver.engine().FrameCount();
    }
    ASSERT_NE(recapFrame, 0u);
    shoot(std::string("recap-") + c.name + ".png");
    engine::GameObject* recap = controls->ScoreRecapGameObject.Get();
    ASSERT_NE(recap, nullptr);
    ExpectButtonsInside(*recap, camera->pixelRect(), "in the recap");
    const engine::Rect recapRect = recap->GetComponent<engine::RectTransform>()->GetScreenRect();
    EXPECT_TRUE(Inside(recapRect, camera->pixelRect())) << Show(recapRect);

    // Keep the pictures for a look: HG_KEEP_SCREENSHOTS names a folder.
    if (const char* keep = std::getenv("HG_KEEP_SCREENSHOTS"); keep != nullptr && *keep != '\0')
        for (const char* kind : {"play-", "recap-"})
            std::filesystem::copy_file(pictures / (std::string(kind) + c.name + ".png"),
                                       std::filesystem::path(keep) / (std::string(kind) + c.name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowShapeTest,
                         ::testing::Values(WindowCase{"phone", 1080, 1920}, WindowCase{"small", 540, 960},
                                           WindowCase{"landscape", 1200, 700}, WindowCase{"tall", 540, 1170}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace game::scenarios
