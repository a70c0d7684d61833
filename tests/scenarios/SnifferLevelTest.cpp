// Sniffers in a played level: Level_03 at Medium sends two besides its thieves. A bot that keeps
// the beat, taps the thieves and gives each sniffer a quick swipe where the scene shows it kills
// both before they fall and wins; the same bot without the swipes lets both crash on the site,
// which costs points, and the session reports each crash as a loss of control.
//
// The second run also takes the picture of docs/sniffer-flying.png; the copy in docs/ is made by running this
// test with HG_SNIFFER_SCREENSHOT set to the file to write.

#include "EnemyBot.h"
#include "engine/render/Renderer.h"

#include <cstdlib>

namespace game::scenarios {
namespace {

using State = AbstractPlayableManager::State;
using namespace bots;

constexpr const char* LEVEL = "0:3:Medium";
constexpr const char* LEVEL_NAME = "Level_03";

class SnifferLevelTest : public ::testing::Test {
protected:
    void SetUp() override { timing = TimingOf(LEVEL_NAME, Difficulty::Medium); }

    LevelRun Play(Tactics tactics, const TempFolder& folder, EnemyLog& log, RecordingSession& session,
                  const Director& extra = {}) {
        return PlayWithBot(LEVEL, timing, tactics, folder, log, session, false, extra);
    }

    LevelTiming timing;
};

TEST_F(SnifferLevelTest, SwipedSniffersNeverReachTheSiteAndSniffersLeftAloneCostPoints) {
    TempFolder swiper("sniffer-swiper");
    EnemyLog swiped;
    RecordingSession swipedSession;
    const LevelRun won = Play({.tapThieves = true, .swipeSniffers = true}, swiper, swiped, swipedSession);
    ASSERT_TRUE(won.reachedRecap) << won.failure;
    EXPECT_EQ(won.state, State::DONE_WON);
    EXPECT_TRUE(swiped.snifferAlertSeen) << "an edge alert announces each sniffer";
    EXPECT_EQ(swiped.sniffersSeen, 2);
    EXPECT_EQ(swiped.sniffersFalling, 0) << "no sniffer lived to the end of its path";
    EXPECT_GT(swiped.swipesOnSniffers, 0);
    EXPECT_EQ(swipedSession.Count("controlled Sniffer Mk1"), 2);
    EXPECT_EQ(swipedSession.Count("lost Sniffer Mk1"), 0);

    // A screenshot of the second run, while its first sniffer flies towards the site.
    TempFolder ignorer("sniffer-ignorer");
    const std::string shot = (ignorer.path / "sniffer.png").string();
    bool requested = false;
    auto photographer = [&](LevelManager& manager) {
        EnemiesAttacksManager* hub = HubOf(manager);
        AbstractSniffer* sniffer = hub != nullptr ? SwipeableSniffer(*hub) : nullptr;
        if (requested || sniffer == nullptr || sniffer->Body.Get()->transform().position().x > 3.0f)
            return;
        auto* renderer = engine::Engine::Current().GetSystem<engine::Renderer>();
        ASSERT_NE(renderer, nullptr);
        renderer->RequestScreenshot(shot);
        if (const char* docs = std::getenv("HG_SNIFFER_SCREENSHOT"))
            renderer->RequestScreenshot(docs);
        requested = true;
    };
    EnemyLog ignored;
    RecordingSession crashedSession;
    const LevelRun crashed =
        Play({.tapThieves = true, .swipeSniffers = false}, ignorer, ignored, crashedSession, photographer);
    ASSERT_TRUE(crashed.reachedRecap) << crashed.failure;
    EXPECT_EQ(ignored.sniffersFalling, 2) << "both sniffers fall at the end of their paths";
    EXPECT_EQ(crashedSession.Count("lost Sniffer Mk1"), 2) << "each crash is a loss of control";
    EXPECT_EQ(crashedSession.Count("controlled Sniffer Mk1"), 0);
    EXPECT_LT(crashed.score, won.score) << "the crashes took points";

    const SavedStage wonSave = ReadSavedStage(swiper.path, 0, 3, Difficulty::Medium);
    const SavedStage crashedSave = ReadSavedStage(ignorer.path, 0, 3, Difficulty::Medium);
    ASSERT_TRUE(wonSave.hasStatus);
    ASSERT_TRUE(crashedSave.hasStatus);
    EXPECT_EQ(wonSave.status.LevelDifficultyState, LevelDifficultyState::Completed);
    EXPECT_EQ(wonSave.status.BestScore, won.score);
    EXPECT_EQ(crashedSave.status.BestScore, crashed.score);

    ASSERT_TRUE(requested);
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 10000u);
}

} // namespace
} // namespace game::scenarios
