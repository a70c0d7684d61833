// The paged tutorial played headless: level 2 at Easy lists the pages a test gives it (a content
// root of the test's own, searched before the shipped content, overrides that one gameplay and
// may add broken page assets). The buttons are tapped where the screen shows them.

#include "engine/assets/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "frame/scenes/SceneLoader.h"
#include "frame/widgets/MenuButton.h"
#include "frontend/tutorial/TutorialManager.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/FrontendRunFixture.h"
#include "tests/support/game/HeadlessDriver.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace game::frontendtest {
namespace {

namespace fs = std::filesystem;

constexpr const char* GAMEPLAY = "Levels/Default/Easy/Gameplays/Level_02.json";

class PagedTutorialTest : public FrontendTest {
public:
    void SetUp() override {
        FrontendTest::SetUp();
        savedRoots = engine::Resources::Roots();
        content = root / "content";
        std::vector<fs::path> roots{content};
        roots.insert(roots.end(), savedRoots.begin(), savedRoots.end());
        engine::Resources::SetRoots(roots);
    }

    void TearDown() override {
        FrontendTest::TearDown();
        engine::Resources::SetRoots(savedRoots);
    }

    void WriteContent(const std::string& file, const std::string& text) const {
        fs::create_directories((content / file).parent_path());
        std::ofstream(content / file) << text;
    }

    /// Level 2 at Easy as shipped, but listing these pages.
    void ListPages(const std::vector<std::string>& names) const {
        std::ifstream shipped(game::testing::SourceDir() / "content" / GAMEPLAY);
        nlohmann::json gameplay = nlohmann::json::parse(shipped);
        gameplay["tutorialPages"] = nlohmann::json::array();
        for (const std::string& name : names)
            gameplay["tutorialPages"].push_back({{"name", name}});
        WriteContent(GAMEPLAY, gameplay.dump());
    }

    /// Starts the tutorial of a level, by default level 2 at Easy, in a --debug run (where B is the
    /// back key); `afterStart` runs once the command line has been accepted, before the first frame.
    bool Launch(const std::function<void()>& afterStart = nullptr, const std::string& level = "0:2:Easy") {
        driver.reset();
        testing::HeadlessDriver run(root);
        run.Scene(SceneLoader::SCENE_TUTORIAL).Level(level).Arg("--debug").InputScript(R"({"events": []})");
        driver = run.Make();
        if (!driver)
            return false;
        driver->Start();
        if (afterStart)
            afterStart();
        return true;
    }

    /// The tutorial once its frame has slid in; null if the scene has none.
    TutorialManager* Open() {
        if (!Launch())
            return nullptr;
        Frames(SETTLE_FRAMES);
        return Find<TutorialManager>();
    }

    void Tap(const char* button) {
        ASSERT_TRUE(TapOn(button)) << button;
        Frames(3);
    }

    void PressBack() { PressKey(engine::KeyCode::B); }

    /// What the page shows: "counter title", then which buttons can be pressed, each with its halo.
    static std::string Look(TutorialManager& t) {
        std::string look = t.PageCounterGameObject.Get()->GetComponent<engine::Text>()->text() + " " +
                           t.TitleGameObject.Get()->GetComponent<engine::RichText>()->text();
        const std::pair<const char*, std::pair<engine::GameObject*, engine::GameObject*>> buttons[] = {
            {"previous", {t.PreviousButtonGameObject.Get(), t.PreviousButtonHaloGameObject.Get()}},
            {"next", {t.NextButtonGameObject.Get(), t.NextButtonHaloGameObject.Get()}},
            {"quit", {t.QuitButtonGameObject.Get(), t.QuitButtonHaloGameObject.Get()}},
        };
        for (const auto& [name, objects] : buttons) {
            const bool enabled = objects.first->GetComponent<MenuButton>()->interactable();
            EXPECT_EQ(objects.second->activeSelf(), enabled) << name << "'s halo";
            if (enabled)
                look += std::string(" ") + name;
        }
        return look;
    }

    static float ContainerY(TutorialManager& t) {
        return t.TutorialContainer.Get()->GetComponent<engine::RectTransform>()->anchoredPosition().y;
    }

    static float ScreenHeight(TutorialManager& t) {
        return t.TutorialContainer.Get()->GetComponent<engine::RectTransform>()->canvas()->size().y;
    }

    /// The door opens (about a second), then the frame slides in for ANIM_DURATION.
    static constexpr int SETTLE_FRAMES = 150;

    fs::path content;
    std::vector<fs::path> savedRoots;
};

TEST_F(PagedTutorialTest, OnePageOffersOnlyQuitAndCountsOneOfOne) {
    ListPages({"ThiefMk1"});
    TutorialManager* tutorial = Open();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(Look(*tutorial), "1/1 Thief Mk1 quit");
    // Taps where the disabled buttons stand change nothing.
    Tap("NextButton");
    Tap("PreviousButton");
    EXPECT_EQ(Look(*tutorial), "1/1 Thief Mk1 quit");
    EXPECT_EQ(ActiveScene(), SceneLoader::SCENE_TUTORIAL);
}

TEST_F(PagedTutorialTest, NextAndPreviousMoveWithinThePages) {
    ListPages({"ThiefMk1", "SnifferMk1", "DummyMk1"});
    TutorialManager* tutorial = Open();
    ASSERT_NE(tutorial, nullptr);
    struct Step {
        const char* tap;
        const char* look;
    };
    const Step steps[] = {
        {nullptr, "1/3 Thief Mk1 next"},
        {"NextButton", "2/3 Sniffer Mk1 previous next"},
        {"NextButton", "3/3 Dummy Mk1 previous quit"},
        {"NextButton", "3/3 Dummy Mk1 previous quit"}, // disabled on the last page
        {"PreviousButton", "2/3 Sniffer Mk1 previous next"},
        {"PreviousButton", "1/3 Thief Mk1 next"},
        {"PreviousButton", "1/3 Thief Mk1 next"}, // disabled on the first page
        {"QuitButton", "1/3 Thief Mk1 next"},     // disabled before the last page
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.tap != nullptr ? step.tap : "start");
        if (step.tap != nullptr)
            Tap(step.tap);
        EXPECT_EQ(Look(*tutorial), step.look);
        EXPECT_EQ(tutorial->currentPage() + 1, step.look[0] - '0');
    }
    EXPECT_FALSE(tutorial->IsLeaving());
}

TEST_F(PagedTutorialTest, TheBackKeyReturnsToTheMapAtOnceFromAnyPage) {
    ListPages({"ThiefMk1", "SnifferMk1", "DummyMk1"});
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        TutorialManager* tutorial = Open();
        ASSERT_NE(tutorial, nullptr);
        for (int i = 0; i < page; ++i)
            Tap("NextButton");
        ASSERT_EQ(tutorial->currentPage(), page);
        PressBack();
        // Without the door: the map is there two frames later (the key, then the scene switch).
        Frames(2);
        EXPECT_EQ(ActiveScene(), SceneLoader::SCENE_MAP);
        EXPECT_EQ(SceneLoader::Instance().lastLoadedScene(), SceneLoader::SCENE_MAP);
        Frames(300);
        EXPECT_EQ(ActiveScene(), SceneLoader::SCENE_MAP) << "the level must not start";
    }
}

TEST_F(PagedTutorialTest, AnEmptyInstructionMessageLaysThePictureOutLarger) {
    struct Case {
        const char* page;
        bool messageShown;
        float bottom, height; // parts of the picture's parent's height
        const char* picture;
        const char* frame;
    };
    const Case cases[] = {
        {"ThiefMk1", true, 0.2f, 0.75f, "UI/Tutorial/ThiefTap", "UI_tuto_attack"},
        {"ThiefMk2", false, 0.05f, 0.9f, "UI/Tutorial/ThiefTap", "UI_tuto_attack"},
        {"SnifferMk1", true, 0.2f, 0.75f, "UI/Tutorial/SnifferSwipe", "UI_tuto_destruction"},
        {"SnifferMk3", false, 0.05f, 0.9f, "UI/Tutorial/SnifferArrowSwipe", "UI_tuto_destruction"},
    };
    std::vector<std::string> names;
    for (const Case& c : cases)
        names.push_back(c.page);
    ListPages(names);
    TutorialManager* tutorial = Open();
    ASSERT_NE(tutorial, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        engine::GameObject* picture = tutorial->InstructionImageGameObject.Get();
        auto* rect = picture->GetComponent<engine::RectTransform>();
        const float h =
            picture->transform().parent()->gameObject().GetComponent<engine::RectTransform>()->rect().height;
        ASSERT_GT(h, 0.0f);
        EXPECT_FLOAT_EQ(rect->anchoredPosition().y, c.bottom * h);
        EXPECT_FLOAT_EQ(rect->rect().height, c.height * h);
        EXPECT_EQ(picture->GetComponent<engine::Image>()->sprite(), c.picture);
        const std::string message =
            tutorial->InstructionMessageGameObject.Get()->GetComponent<engine::RichText>()->text();
        EXPECT_EQ(!message.empty(), c.messageShown) << message;
        EXPECT_EQ(tutorial->ExplanationScreenFrameGameObject.Get()->GetComponent<engine::Image>()->sprite(),
                  c.frame);
        Tap("NextButton");
    }
}

TEST_F(PagedTutorialTest, TheFrameSlidesInWithAnOvershootAndOutWithABackSwingBeforeTheLevel) {
    ListPages({"ThiefMk1"});
    ASSERT_TRUE(Launch());
    TutorialManager* tutorial = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (tutorial = Find<TutorialManager>()) != nullptr; }, 10));
    Frames(1);
    const float height = ScreenHeight(*tutorial);
    const float rest = height / 2.0f;
    // It comes up from below the screen, past its rest and back to it.
    float highest = ContainerY(*tutorial);
    EXPECT_LT(highest, 0.0f);
    for (int i = 0; i < SETTLE_FRAMES; ++i) {
        Frames(1);
        highest = std::max(highest, ContainerY(*tutorial));
    }
    EXPECT_GT(highest, rest + 1.0f) << "no overshoot";
    EXPECT_FLOAT_EQ(ContainerY(*tutorial), rest);

    Tap("QuitButton");
    ASSERT_TRUE(tutorial->IsLeaving());
    // It swings up a little first, then drops below the screen; then the level loads.
    float top = ContainerY(*tutorial);
    float lowest = top;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (Find<TutorialManager>() == tutorial) {
                top = std::max(top, ContainerY(*tutorial));
                lowest = std::min(lowest, ContainerY(*tutorial));
            }
            return ActiveScene() == SceneLoader::SCENE_LEVEL;
        },
        60 * 20));
    EXPECT_GT(top, rest + 1.0f) << "no back swing";
    EXPECT_FLOAT_EQ(lowest, -height);
}

TEST_F(PagedTutorialTest, ABrokenOrMissingPageShowsEmptyAndLetsThePlayerMoveOn) {
    struct Case {
        const char* name;
        const char* asset; // null: no asset
        const char* logged;
    };
    const Case cases[] = {
        {"NoSuchPage", nullptr, "Tutorial page \"NoSuchPage\" has no data asset TutorialData/NoSuchPage"},
        {"BrokenPage", R"({"Title": 5})", "\"Title\""},
        {"CutPage", R"({"Title": "Tutori)", "TutorialData/CutPage"},
        {"ListPage", R"(["TutorialPageThiefMk1Title"])", "TutorialData/ListPage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logs.clear();
        if (c.asset != nullptr)
            WriteContent(std::string("DataAssets/TutorialData/") + c.name + ".json", c.asset);
        ListPages({c.name, "ThiefMk1"});
        TutorialManager* tutorial = Open();
        ASSERT_NE(tutorial, nullptr);
        EXPECT_TRUE(Logged(c.logged));
        EXPECT_TRUE(Logged(c.name));
        EXPECT_EQ(Look(*tutorial), "1/2  next");
        Tap("NextButton");
        EXPECT_EQ(Look(*tutorial), "2/2 Thief Mk1 previous quit");
    }
}

TEST_F(PagedTutorialTest, AConfigurationThatCannotBeLoadedIsLoggedAndEndsTheController) {
    // The command line checks the level first; the file breaks after that.
    ASSERT_TRUE(Launch(
        [this] { WriteContent(GAMEPLAY, R"({"tutorialPages": [{"name": "ThiefMk1"}], "rewards": )"); }));
    Frames(SETTLE_FRAMES);
    EXPECT_EQ(Find<TutorialManager>(), nullptr);
    EXPECT_TRUE(Logged("Level with name Level_02 couldn't be loaded"));
    EXPECT_EQ(ActiveScene(), SceneLoader::SCENE_TUTORIAL);
}

TEST_F(PagedTutorialTest, ALevelWithoutPagesGoesStraightToTheLevel) {
    ListPages({});
    ASSERT_TRUE(Launch());
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == SceneLoader::SCENE_LEVEL; }, 60 * 20));
    EXPECT_TRUE(Logged("lists no tutorial page"));
}

// The first of the two pages shipped before level 17 at Easy, as drawn; copied to
// docs/paged-tutorial.png when HG_WRITE_DOCS is set.
TEST_F(PagedTutorialTest, ThePageAsDrawn) {
    ASSERT_TRUE(Launch(nullptr, "0:17:Easy"));
    Frames(SETTLE_FRAMES);
    TutorialManager* tutorial = Find<TutorialManager>();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_EQ(Look(*tutorial), "1/2 Thief Mk3 next");
    engine::test::TempDir dir;
    engine::test::Picture page(Shoot(dir.path() / "paged-tutorial.png", "paged-tutorial.png"));
    ASSERT_TRUE(page.ok());
    EXPECT_GT(page.CountNear(200, 1690, 880, 1820, 255, 183, 3, 30), 2000) << "the title";
    EXPECT_GT(page.CountNear(80, 1205, 1000, 1625, 239, 71, 111, 30), 3000) << "the attack frame";
    EXPECT_GT(page.CountNear(120, 320, 960, 960, 189, 224, 254, 20), 50000) << "the picture's sky";
    EXPECT_GT(page.CountNear(830, 90, 990, 230, 255, 183, 3, 30), 10000) << "the next button";
    EXPECT_LT(page.CountNear(370, 90, 710, 230, 6, 214, 160, 25), 500) << "the quit button is dimmed";
}

} // namespace
} // namespace game::frontendtest
