// A long menu session headless, no level played: home, the options (sliders dragged, the language
// changed and back), the map (scrolled, level panels opened and closed, a tutorial's door and its
// skip back to the map) and home again, many times over. It reports the process's peak memory, the
// memory resident at the end and the sprite textures held then. The screen is drawn at every stop,
// as a window draws every frame, so the screens' textures are made and dropped as they are there.
//
//   build/bench/hg_bench_menu
//   HG_MENU_ROUNDS=40 build/bench/hg_bench_menu

#include "app/CommandLine.h"
#include "app/GameDriver.h"
#include "bench/BenchFolder.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "frame/cameras/ViewportUtils.h"
#include "frame/records/PlayableConfigLoader.h"
#include "frame/saves/PersistenceManager.h"
#include "frame/scenes/LevelData.h"
#include "frontend/home/HomeManager.h"
#include "frontend/home/OptionsManager.h"
#include "frontend/map/LevelButton.h"
#include "frontend/map/LevelDescriptionPanel.h"
#include "frontend/map/MapCamera.h"
#include "frontend/map/MapLevelSelector.h"
#include "frontend/tutorial/NarrativeTutorialScenes.h"
#include "level/progression/LevelRewardsHelper.h"
#include "level/progression/LevelsProgressionManager.h"
#include "tests/support/SceneObjects.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

using Input = engine::ScriptedInputSource;
using Objects = game::testing::SceneObjects;

// Levels won before the session, and the narrative tutorials done: the map opens on them and its
// replay buttons lead into their tutorials.
constexpr int LEVELS_WON = 10;
// Each entry goes through SaveCompletedTutorial before the session starts. Tutorial() refuses a
// replay button that isn't active in the hierarchy, so a tutorial left undone here can end a round
// early.
constexpr int TUTORIAL_LEVELS[] = {1, 2, 3, 5, 6, 9};
// Used when HG_MENU_ROUNDS is unset or isn't a positive number. Twelve rounds open 36 level panels
// and go through each of the six replay buttons twice.
constexpr int DEFAULT_ROUNDS = 12;

// The figure is the high-water mark of the whole process: it never falls, and it includes the
// saving of the progress as well as the session. If the call fails, the zeroed struct gives 0.
double PeakMemoryMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// The first two fields of statm are the total and the resident size, both in pages, so the first
// is read only to reach the second. With 4096-byte pages, 25600 resident pages give 100 MB. An
// unreadable file leaves both at 0.
double ResidentMegabytes() {
    long pages = 0;
    long resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Folder : bench::BenchFolder {
    Folder() : BenchFolder("menu") {}
};

/// A calibrated device whose campaign has its first levels won and their tutorials done.
void SaveProgress(const std::filesystem::path& dataDir) {
    std::filesystem::create_directories(dataDir);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the managers below are set up.
    std::ofstream(dataDir / "gameSettings.json")
        << R"({"Version": 13, "Latency": 0.05, "IsCalibrated": true, "LastCalibrationVersion": 13})";
    // Set before the managers are initialised, so that what they keep under the persistent path
    // belongs to this run's folder.
    engine::Application::SetPersistentDataPath(dataDir.string());
    // Lives only as long as this function, so it is gone before the benchmark builds its driver.
    engine::Engine scratch;
    game::LevelsProgressionManager& progression = game::LevelsProgressionManager::Instance();
    progression.Init(game::PlayableConfigLoader::Instance(), game::PersistenceManager::Instance());
    for (int level : TUTORIAL_LEVELS)
        progression.SaveCompletedTutorial(level);
    // InitCurrentGameLoop takes no argument, so the index has to be set first. It matches the
    // GameLoopIndex given to each level below.
    progression.GameLoopIndex = 0;
    progression.InitCurrentGameLoop();
    for (int n = 1; n <= LEVELS_WON; ++n) {
        game::LevelData level;
        level.GameLoopIndex = 0;
        level.LevelNumber = n;
        // Level numbers count from one and the list from zero: level 1 reads entry 0 and level 10
        // reads entry 9. The list must therefore hold at least LEVELS_WON entries.
        level.LevelName = progression.GetAllLevels()[static_cast<size_t>(n - 1)].ConfigurationFile;
        level.Difficulty = game::Difficulty::Easy;
        // A level without rewards is passed over entirely, recorded neither as started nor as won.
        const auto rewards = progression.GetLevelRewards(n, game::Difficulty::Easy);
        if (!rewards)
            continue;
        // The last reward's value serves as the score, and the same score decides which rewards
        // are saved as won. A reward list that is present must not be empty.
        const int score = rewards->back().Value;
        progression.SaveLevelStarted(level);
        progression.SaveLevel(level, true, score,
                              game::LevelRewardsHelper::Instance().GetWonRewards(score, *rewards));
    }
    progression.SaveGameStatus();
}

// Plays the menus by putting gestures into the scripted input and then stepping frames so that
// they take effect. The steps return false as soon as something is missing or the driver stops,
// and they are chained with && so that the first failure ends the round where it stands. The
// active scene then tells where that was.
class MenuSession {
public:
    explicit MenuSession(game::GameDriver& driver) : driver_(driver) {}

    // Every frame of the session passes through here, so the texture peak is sampled even on
    // frames that aren't drawn. A missing renderer doesn't stop the stepping.
    bool Step() {
        if (!driver_.Step())
            return false;
        if (engine::Renderer* renderer = engine::Renderer::Instance())
            textureBytes_ = std::max(textureBytes_, renderer->textures().textureBytes());
        return true;
    }
    bool Frames(int n) {
        for (int i = 0; i < n; ++i)
            if (!Step())
                return false;
        return true;
    }
    // The limit counts frames, not seconds. The condition is tested before each step and once more
    // after the last, so a condition that already holds costs no frame and one met on the final
    // frame still counts.
    bool RunUntil(const std::function<bool()>& condition, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (condition())
                return true;
            if (!Step())
                return false;
        }
        return condition();
    }
    /// A frame, drawn as a window draws every frame.
    bool Look() {
        // Unlike Step, this fails without a renderer, since there would be nothing to draw with.
        engine::Renderer* renderer = engine::Renderer::Instance();
        if (renderer == nullptr || !Step())
            return false;
        renderer->Draw();
        // Step took its sample before the drawing, so textures made by Draw would be missed
        // without this second one.
        textureBytes_ = std::max(textureBytes_, renderer->textures().textureBytes());
        return true;
    }

    static std::string ActiveScene() { return engine::Engine::Current().scenes().GetActiveScene().name(); }
    static engine::GameObject* Find(const std::string& name) { return Objects::FindObject(name); }
    template <class T> static T* FindComponent() { return Objects::Find<T>(); }

    // Null when there is no input system or its source isn't a scripted one. The gesture methods
    // use the result directly, so the session has to run with an input script, even one with no
    // events.
    static Input* Script() {
        auto* input = engine::Engine::Current().GetSystem<engine::InputSystem>();
        return input != nullptr ? dynamic_cast<Input*>(input->source()) : nullptr;
    }
    // Gestures are set for a frame that hasn't begun: at frame count 500 they start on 501.
    static Input::When Next() { return Input::When::AtFrame(engine::Engine::Current().FrameCount() + 1); }
    // Only schedules the tap; nothing reacts until the caller steps frames.
    static void TapAt(engine::Vec2 at) { Script()->Tap(Next(), Input::Point::Pixels(at.x, at.y)); }
    /// A tap on an interface object, then a few frames.
    bool Tap(engine::GameObject* object) {
        // A null object is accepted and reported as a failure, so the result of Find can be passed
        // straight in.
        auto* rect = object != nullptr ? object->GetComponent<engine::RectTransform>() : nullptr;
        if (rect == nullptr)
            return false;
        TapAt(rect->GetScreenRect().center());
        return Frames(20);
    }
    bool Tap(const std::string& name) { return Tap(Find(name)); }
    // For objects placed in the world: the position is projected to the screen first. The object
    // must be in view, which is why the callers move the map's camera and wait before they tap.
    bool TapWorld(const engine::GameObject& object) {
        const engine::Vec3 at = game::ViewportUtils::GetWorldToScreenPoint(object.transform().position());
        TapAt({at.x, at.y});
        return Frames(20);
    }

    // Used for the first start and for the end of each round. It waits up to 1200 frames for the
    // scene, its manager and the open door, then lets 120 more pass before drawing.
    bool HomeOpen() {
        return RunUntil(
                   [] {
                       game::HomeManager* home = FindComponent<game::HomeManager>();
                       return ActiveScene() == "HomeScene" && home != nullptr && home->isDoorOpen();
                   },
                   60 * 20) &&
               Frames(120) && Look();
    }

    /// The options: both sliders dragged across, the language changed and back, then confirmed.
    bool Options() {
        if (!Tap("SettingsButton") || !Look())
            return false;
        auto* options = FindComponent<game::OptionsManager>();
        if (options == nullptr)
            return false;
        for (engine::Slider* slider : {options->SfxVolumeSlider.Get(), options->MusicVolumeSlider.Get()}) {
            auto* rect = slider != nullptr ? slider->GetComponent<engine::RectTransform>() : nullptr;
            if (rect == nullptr)
                return false;
            const engine::Rect r = rect->GetScreenRect();
            const float y = r.center().y;
            // The first swipe runs from 90% of the width to 30%, the second from there to 95%. For
            // a slider at x 100 and 400 wide that is 460 to 220, then 220 to 480. Each takes 20
            // frames and 30 are stepped, so one gesture is over before the next begins.
            Script()->Swipe(Next(), Input::Point::Pixels(r.x + r.width * 0.9f, y),
                            Input::Point::Pixels(r.x + r.width * 0.3f, y), Input::Hold::Frames(20));
            Frames(30);
            Script()->Swipe(Next(), Input::Point::Pixels(r.x + r.width * 0.3f, y),
                            Input::Point::Pixels(r.x + r.width * 0.95f, y), Input::Hold::Frames(20));
            Frames(30);
        }
        // The screen is drawn after each arrow, so the text of both languages is rendered, and the
        // second arrow undoes the first so that each round starts in the same language.
        if (!Tap("NextArrow") || !Look() || !Tap("PreviousArrow") || !Look())
            return false;
        return Tap("OkButton") && Look();
    }

    /// Home to the map, its door open.
    bool Map() {
        if (!Tap("HomeCampaignButton"))
            return false;
        // The selector's presence marks the map as loaded; the 150 frames after it leave time for
        // the door.
        return RunUntil([] { return FindComponent<game::MapLevelSelector>() != nullptr; }, 60 * 20) &&
               Frames(150) && Look();
    }

    /// The map dragged down and up again, with a fling.
    bool Scroll() {
        // The frame is read once and the whole drag is laid out from it: down at 1500, thirty
        // moves of 30 pixels, and up at 600, where the last move ended. It ends 31 frames after
        // the touch down, well within the 60 stepped below.
        uint64_t frame = engine::Engine::Current().FrameCount() + 1;
        Script()->TouchDown(Input::When::AtFrame(frame), Input::Point::Pixels(540, 1500));
        for (int i = 1; i <= 30; ++i)
            Script()->TouchMove(Input::When::AtFrame(frame + i), Input::Point::Pixels(540, 1500 - 30.0f * i));
        Script()->TouchUp(Input::When::AtFrame(frame + 31), Input::Point::Pixels(540, 600));
        if (!Frames(60) || !Look())
            return false;
        // Covers 300 pixels in 6 frames, about 50 a frame against the drag's 30, and in the
        // opposite direction.
        Script()->Swipe(Next(), Input::Point::Pixels(540, 900), Input::Point::Pixels(540, 1200),
                        Input::Hold::Frames(6));
        return Frames(60) && Look();
    }

    /// The level's panel opened and closed by a tap on the dimmed map.
    bool Panel(game::MapLevelSelector& map, int level) {
        // The level counts from one and the buttons from zero, so level must lie between 1 and the
        // number of buttons.
        game::LevelButton* button = map.levelsButtons[static_cast<size_t>(level - 1)].Get();
        if (button == nullptr)
            return false;
        const engine::Vec3 p = button->transform().position();
        // Brings the button into view; the 60 frames give the camera time to arrive before the
        // button's screen position is worked out for the tap.
        map.MapCameraComponent.Get()->GoTo(p.x, p.y);
        if (!Frames(60) || !TapWorld(button->gameObject()))
            return false;
        // The panel may be null or inactive at first, so both are tested on each frame, for up to
        // 240 frames.
        const bool shown = RunUntil(
            [&map] {
                return map.levelDescriptionPanel() != nullptr &&
                       map.levelDescriptionPanel()->isActiveAndEnabled();
            },
            60 * 4);
        if (!shown || !Frames(40) || !Look())
            return false;
        // This point near the left edge has to stay outside the panel, as the tap is meant for the
        // dimmed map around it.
        TapAt({20.0f, 400.0f});
        return Frames(40) && Look();
    }

    /// A replay button's tutorial: through its door, skipped, and back to the map.
    bool Tutorial(game::MapLevelSelector& map, engine::GameObject* button) {
        if (button == nullptr || !button->activeInHierarchy())
            return false;
        const engine::Vec3 p = button->transform().position();
        map.MapCameraComponent.Get()->GoTo(p.x, p.y);
        if (!Frames(60) || !TapWorld(*button))
            return false;
        if (!RunUntil([] { return ActiveScene() == game::NarrativeTutorialScenes::NARRATIVE_TUTORIAL_SCENE; },
                      60 * 20))
            return false;
        if (!Frames(240) || !Look())
            return false;
        // The tap goes to the child named "Button" inside the skip object. If either is missing,
        // plate is null and Tap fails the round.
        engine::GameObject* skip = Find(game::NarrativeTutorialScenes::SKIP_BUTTON);
        engine::GameObject* plate = skip != nullptr ? Objects::FindIn(*skip, "Button") : nullptr;
        if (!Tap(plate))
            return false;
        return RunUntil([] { return FindComponent<game::MapLevelSelector>() != nullptr; }, 60 * 30) &&
               Frames(150) && Look();
    }

    /// One round from home back home.
    bool Round(int round) {
        // Starts and ends on the home screen, so rounds can follow one another without any reset.
        if (!Options() || !Map() || !Scroll())
            return false;
        auto* map = FindComponent<game::MapLevelSelector>();
        if (map == nullptr)
            return false;
        for (int k = 0; k < 3; ++k)
            if (!Panel(*map, 1 + (round * 3 + k) % LEVELS_WON))
                return false;
        const engine::Handle<engine::GameObject> buttons[] = {
            map->GameplayTutorialGameObject, map->ThiefGameObject, map->SnifferGameObject,
            map->SaboteurTutorialGameObject, map->DummyGameObject, map->DesoldererGameObject};
        // One tutorial a round, in turn: round 7 takes index 1, the second button.
        if (!Tutorial(*map, buttons[static_cast<size_t>(round) % std::size(buttons)].Get()))
            return false;
        // The tutorial left the map's scene and came back to it, so the earlier pointer belongs to
        // a map that is gone and the selector has to be found again.
        map = FindComponent<game::MapLevelSelector>();
        if (map == nullptr || !Tap("BackButton"))
            return false;
        return HomeOpen();
    }

    size_t peakTextureBytes() const { return textureBytes_; }

private:
    // Held by reference, so the driver must outlive the session.
    game::GameDriver& driver_;
    // The largest value seen by Step or Look; it is never reset between rounds.
    size_t textureBytes_ = 0;
};

void BM_LongMenuSession(benchmark::State& state) {
    game::GameDriver::RegisterContent();
    // The games platform's sign-in question would cover the home screen.
    setenv("HALLOWGRIT_GAMES_PLATFORM", "off", 0);
    const char* roundsText = std::getenv("HG_MENU_ROUNDS");
    // atoi gives 0 for text that isn't a number, so "abc", "0" and "-3" all fall back to the
    // default.
    const int rounds =
        roundsText != nullptr && std::atoi(roundsText) > 0 ? std::atoi(roundsText) : DEFAULT_ROUNDS;
    // These results are declared outside the loop because the driver and the session they are read
    // from end with the iteration.
    int done = 0;
    uint64_t frames = 0;
    double textureMegabytes = 0.0;
    size_t textures = 0;
    double peakTextureMegabytes = 0.0;
    double residentMegabytes = 0.0;
    double firstRoundMegabytes = 0.0;
    for (auto _ : state) {
        // Declared before the driver, so it is destroyed after it and the paths stay valid for the
        // driver's whole life.
        Folder folder;
        const std::filesystem::path dataDir = folder.path / "data";
        SaveProgress(dataDir);
        // The script starts with no events; the session adds its gestures as it goes.
        std::ofstream(folder.path / "input.json") << R"({"events": []})";
        game::CommandLine::Result parsed =
            game::CommandLine::Parse({"--headless", "--scene", "HomeScene", "--data-dir", dataDir.string(),
                                      "--input-script", (folder.path / "input.json").string()});
        if (!parsed.error.empty()) {
            // SkipWithError doesn't leave the loop by itself, so each failure also returns, and no
            // counters are set.
            state.SkipWithError(parsed.error.c_str());
            return;
        }
        game::GameDriver driver(parsed.options);
        driver.Start();
        MenuSession session(driver);
        if (!session.HomeOpen()) {
            state.SkipWithError("home never opened");
            return;
        }
        for (done = 0; done < rounds; ++done) {
            if (!session.Round(done)) {
                state.SkipWithError(
                    ("round " + std::to_string(done) + " stopped in " + MenuSession::ActiveScene()).c_str());
                return;
            }
            // Taken after the first full round as a baseline: the gap between it and the final
            // figure shows what the later rounds added.
            if (done == 0)
                firstRoundMegabytes = ResidentMegabytes();
        }
        frames = driver.engine().FrameCount();
        // Read while the driver is still alive. HomeOpen succeeds only if Look found a renderer,
        // so a session that gets this far has had one.
        textures = engine::Renderer::Instance()->textures().textureCount();
        textureMegabytes =
            static_cast<double>(engine::Renderer::Instance()->textures().textureBytes()) / (1024.0 * 1024.0);
        peakTextureMegabytes = static_cast<double>(session.peakTextureBytes()) / (1024.0 * 1024.0);
        residentMegabytes = ResidentMegabytes();
    }
    state.counters["rounds"] = done;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["peak_MB"] = PeakMemoryMegabytes();
    state.counters["round1_MB"] = firstRoundMegabytes;
    state.counters["end_MB"] = residentMegabytes;
    state.counters["textures"] = static_cast<double>(textures);
    state.counters["textures_MB"] = textureMegabytes;
    state.counters["textures_peak_MB"] = peakTextureMegabytes;
}
// A single iteration already holds all the rounds. The time reported is wall-clock time and
// includes saving the progress and starting the driver, since both happen inside the loop.
BENCHMARK(BM_LongMenuSession)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
