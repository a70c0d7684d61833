// A won level's ceremony played whole in the level scene: an on-beat player sees the counter win
// the medals with the world slowed while each flies, the citizens come, cuts the ribbon with one
// swipe and reaches the recap with the result the level saved. The pictures of the medal in
// flight and of the banner waiting for the cut go to docs/ when HG_WRITE_DOCS is set.

#include "LevelScenarioSupport.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "level/celebration/CitizenAnimation.h"
#include "level/celebration/LevelCelebrationManager.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/TestPaths.h"

#include <cstdlib>

namespace game::scenarios {
namespace {

using State = AbstractPlayableManager::State;

struct CeremonyLog {
    int slowFrames = 0;
    float slowestScale = 1.0f;
    int mostMedals = 0;
    bool bannerWaited = false;
    bool cut = false;
    int citizensAtBanner = 0;
    float lastScale = 0.0f;
    std::string medalShot;
    std::string bannerShot;
};

void Shoot(const std::string& file) {
    if (auto* renderer = engine::Engine::Current().GetSystem<engine::Renderer>())
        renderer->RequestScreenshot(file);
}

void CopyToDocs(const std::string& file, const char* name) {
    if (const char* docs = std::getenv("HG_WRITE_DOCS"); docs != nullptr && *docs != '\0' && !file.empty())
        std::filesystem::copy_file(file, game::testing::SourceDir() / "docs" / name,
                                   std::filesystem::copy_options::overwrite_existing);
}

TEST(CelebrationScenarioTest, AnOnBeatWinGoesThroughTheCeremonyToTheRecapWithTheSavedResult) {
    const LevelTiming timing = TimingOf("Level_01", Difficulty::Hard);
    TempFolder folder("ceremony");
    CeremonyLog log;
    int slowSince = 0;
    auto director = [&](LevelManager& manager) {
        engine::GameObject* holder = manager.LevelCelebrationManagerGameObject.Get();
        auto* ceremony = holder != nullptr ? holder->GetComponent<LevelCelebrationManager>() : nullptr;
        if (ceremony == nullptr || !holder->activeInHierarchy())
            return;
        const float scale = engine::Time::timeScale();
        log.lastScale = scale;
        if (scale < 1.0f) {
            ++log.slowFrames;
            log.slowestScale = std::min(log.slowestScale, scale);
            // The second medal in its pause at the centre, with two waves of citizens in.
            if (++slowSince == static_cast<int>(FPS * 1.2f) && ceremony->MedalsShown() == 2 &&
                log.medalShot.empty()) {
                log.medalShot = (folder.path / "celebration-medal.png").string();
                Shoot(log.medalShot);
            }
        } else {
            slowSince = 0;
        }
        log.mostMedals = std::max(log.mostMedals, ceremony->MedalsShown());
        if (ceremony->IsWaitingForTheCut() && !log.bannerWaited) {
            log.bannerWaited = true;
            log.citizensAtBanner =
                static_cast<int>(holder->GetComponentsInChildren<CitizenAnimation>().size());
            log.bannerShot = (folder.path / "celebration-banner.png").string();
            Shoot(log.bannerShot);
        }
        log.cut = log.cut || ceremony->IsInaugurated();
    };
    LevelRun run = PlayLevel("1:1:Hard", OnBeatPlayer(timing), folder.path, 7, {}, director);
    ASSERT_TRUE(run.reachedRecap) << run.failure;
    EXPECT_EQ(run.state, State::DONE_WON);
    // An on-beat player passes the gold threshold: three medals, each while the world ran at a tenth.
    EXPECT_EQ(log.mostMedals, 3);
    EXPECT_FLOAT_EQ(log.slowestScale, 0.1f);
    EXPECT_NEAR(log.slowFrames / FPS, 3 * 1.9f, 0.4f) << "each medal flies 1.9 s of real time";
    EXPECT_TRUE(log.bannerWaited);
    EXPECT_TRUE(log.cut) << "the swipe across the ribbon cut it";
    EXPECT_EQ(log.citizensAtBanner, 12) << "three waves of four citizens";
    EXPECT_EQ(log.lastScale, 1.0f);

    // The ceremony changes nothing of what the level saved: the on-beat score and every medal. The
    // first level sends no thief, so an on-beat player keeps every point.
    EXPECT_EQ(run.score, 9100);
    SavedStage saved = ReadSavedStage(folder.path, 1, 1, Difficulty::Hard);
    ASSERT_TRUE(saved.hasStatus) << saved.gameStatusJson;
    EXPECT_EQ(saved.status.BestScore, run.score);
    ASSERT_TRUE(saved.status.WonMedals.has_value());
    EXPECT_EQ(saved.status.WonMedals->size(), 3u);

    engine::test::Picture medal(log.medalShot);
    ASSERT_TRUE(medal.ok()) << "no picture of the medal in flight";
    engine::test::Picture banner(log.bannerShot);
    ASSERT_TRUE(banner.ok()) << "no picture of the banner";
    // The ribbon's red across the banner, and the counter's dark display above it.
    EXPECT_GT(banner.CountNear(200, 1100, 880, 1230, 239, 71, 111, 30), 20000) << "ribbon";
    EXPECT_GT(banner.CountNear(250, 1600, 830, 1800, 20, 37, 61, 16), 20000) << "counter";
    CopyToDocs(log.medalShot, "celebration-medal.png");
    CopyToDocs(log.bannerShot, "celebration-banner.png");
}

} // namespace
} // namespace game::scenarios
