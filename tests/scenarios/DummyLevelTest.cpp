// Dummies in a played level: Level_06 at Medium sends two waves besides its thieves and sniffers. A
// bot that keeps the beat, taps the thieves, swipes the sniffers and fires a worker's EMP with an
// off-beat tap on it whenever a dummy tickles it clears every wave and wins; the same bot without
// the EMP leaves the workers bothered to the end, with the attack loop on and fewer points.
//
// The second run also takes the picture of docs/dummies-tickling.png; the copy in docs/ is made by running
// this test with HG_DUMMY_SCREENSHOT set to the file to write.

#include "EnemyBot.h"
#include "engine/render/Renderer.h"

#include <cstdlib>

namespace game::scenarios {
namespace {

using State = AbstractPlayableManager::State;
using namespace bots;

constexpr const char* LEVEL = "0:6:Medium";
constexpr const char* LEVEL_NAME = "Level_06";

class DummyLevelTest : public ::testing::Test {
protected:
    void SetUp() override { timing = TimingOf(LEVEL_NAME, Difficulty::Medium); }

    LevelRun Play(Tactics tactics, const TempFolder& folder, EnemyLog& log, RecordingSession& session,
                  const Director& extra = {}) {
        return PlayWithBot(LEVEL, timing, tactics, folder, log, session, true, extra);
    }

    LevelTiming timing;
};

TEST_F(DummyLevelTest, AnEmpOnTheTickledWorkerClearsEachWaveAndDummiesLeftAloneCostPoints) {
    TempFolder clearer("dummy-clearer");
    EnemyLog cleared;
    RecordingSession clearedSession;
    const LevelRun won = Play({.tapThieves = true, .swipeSniffers = true, .empDummies = true}, clearer,
                              cleared, clearedSession);
    ASSERT_TRUE(won.reachedRecap) << won.failure;
    EXPECT_EQ(won.state, State::DONE_WON);
    EXPECT_EQ(cleared.dummiesSeen, 4) << "two waves of two";
    EXPECT_GT(cleared.empTaps, 0);
    EXPECT_TRUE(cleared.attackLoopHeard);
    EXPECT_EQ(clearedSession.Count("controlled Dummy Mk1"), 4);

    TempFolder ignorer("dummy-ignorer");
    const std::string shot = (ignorer.path / "dummies.png").string();
    bool requested = false;
    auto photographer = [&](LevelManager& manager) {
        EnemiesAttacksManager* hub = HubOf(manager);
        DummyManager* dummies = hub != nullptr ? hub->GetDummyManager() : nullptr;
        if (requested || dummies == nullptr || dummies->Enemies().size() < 2)
            return;
        for (AbstractEnemy* enemy : dummies->Enemies())
            if (auto* dummy = dynamic_cast<AbstractDummy*>(enemy);
                dummy == nullptr || !dummy->HasReachedTarget())
                return;
        auto* renderer = engine::Engine::Current().GetSystem<engine::Renderer>();
        ASSERT_NE(renderer, nullptr);
        renderer->RequestScreenshot(shot);
        if (const char* docs = std::getenv("HG_DUMMY_SCREENSHOT"))
            renderer->RequestScreenshot(docs);
        requested = true;
    };
    EnemyLog ignored;
    RecordingSession ignoredSession;
    const LevelRun annoyed =
        Play({.tapThieves = true, .swipeSniffers = true}, ignorer, ignored, ignoredSession, photographer);
    ASSERT_TRUE(annoyed.reachedRecap) << annoyed.failure;
    EXPECT_EQ(ignored.dummiesTickling, 4) << "every dummy reached its worker";
    EXPECT_TRUE(ignored.attackLoopHeard);
    EXPECT_EQ(ignoredSession.Count("controlled Dummy Mk1"), 0);
    EXPECT_LT(annoyed.score, won.score) << "bothered workers build less";

    const SavedStage wonSave = ReadSavedStage(clearer.path, 0, 6, Difficulty::Medium);
    ASSERT_TRUE(wonSave.hasStatus);
    EXPECT_EQ(wonSave.status.LevelDifficultyState, LevelDifficultyState::Completed);
    EXPECT_EQ(wonSave.status.BestScore, won.score);

    ASSERT_TRUE(requested);
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 10000u);
}

} // namespace
} // namespace game::scenarios
