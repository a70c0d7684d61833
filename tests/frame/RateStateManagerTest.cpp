// The rating state kept in the settings file: counted only after a first popup and until rated,
// written at once with settings loaded, and never written without them.

#include "frame/saves/RateStateManager.h"

#include "FrameTestFixture.h"
#include "frame/saves/PersistenceManager.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <limits>

namespace game {
namespace {

using testing::FrameTest;

class RateStateManagerTest : public FrameTest {
protected:
    // Reads the record from PersistenceManager rather than through RateStateManager, so the tests
    // see what was really stored. A missing record is reported as a failure, and value_or lets the
    // test go on without reading an empty optional.
    static RateUsInfo Saved() {
        std::optional<RateUsInfo> info = PersistenceManager::Instance().GetRateUsInfo();
        EXPECT_TRUE(info.has_value());
        return info.value_or(RateUsInfo{});
    }
};

TEST_F(RateStateManagerTest, CountsWonLevelsOnlyAfterAFirstPopupAndUntilRated) {
    // Settings have to be loaded first; without them the manager stores nothing.
    PersistenceManager::Instance().LoadGameSettings({});
    RateStateManager& rating = RateStateManager::Instance();
    rating.IncrementNumberOfLevelsCompletedSinceLastPopup();
    EXPECT_EQ(Saved().NumberOfLevelsCompletedSinceLastPopup, 0) << "never asked";
    EXPECT_TRUE(Saved().KeepAsking) << "a new record keeps asking";
    rating.SavePopupShown();
    // Stops one win short of the required number, so the check must still be false; the single win
    // after the loop reaches the limit and turns it true.
    for (int i = 0; i < RateStateManager::REQUIRED_NUMBER_OF_LEVELS_FOR_ASKING_AGAIN - 1; ++i)
        rating.IncrementNumberOfLevelsCompletedSinceLastPopup();
    EXPECT_FALSE(rating.HasPreviouslyDeclinedButHasPlayedLongEnoughToBeInterestedInRating());
    rating.IncrementNumberOfLevelsCompletedSinceLastPopup();
    EXPECT_TRUE(rating.HasPreviouslyDeclinedButHasPlayedLongEnoughToBeInterestedInRating());
    rating.SavePopupShown();
    EXPECT_EQ(Saved().NumberOfLevelsCompletedSinceLastPopup, 0) << "a new popup starts the count again";
    rating.SaveAppRated();
    // Rating ends the counting, so this win leaves the 0 set by the second popup unchanged.
    rating.IncrementNumberOfLevelsCompletedSinceLastPopup();
    EXPECT_EQ(Saved().NumberOfLevelsCompletedSinceLastPopup, 0) << "counted after rating";
    EXPECT_FALSE(rating.CanRateApp());
}

TEST_F(RateStateManagerTest, TheCountStopsAtItsLargestValueAndStillAsksAgain) {
    PersistenceManager::Instance().LoadGameSettings({});
    // The record is saved directly, since reaching this count through wins would take over two
    // billion calls.
    RateUsInfo info;
    info.HasBeenAskedForRatingUs = true;
    info.KeepAsking = true;
    info.NumberOfLevelsCompletedSinceLastPopup = std::numeric_limits<int>::max();
    PersistenceManager::Instance().SaveRateUsInfo(info);
    RateStateManager& rating = RateStateManager::Instance();
    // Adding 1 to the largest int would be signed overflow, which is undefined in C++, so the
    // count has to stay where it is.
    rating.IncrementNumberOfLevelsCompletedSinceLastPopup();
    EXPECT_EQ(Saved().NumberOfLevelsCompletedSinceLastPopup, std::numeric_limits<int>::max());
    EXPECT_TRUE(rating.HasPreviouslyDeclinedButHasPlayedLongEnoughToBeInterestedInRating());
}

TEST_F(RateStateManagerTest, ASavedCountBelowZeroCountsAsZeroAndTheSettingsStay) {
    // The value just below zero and the smallest 32-bit int.
    for (const char* count : {"-1", "-2147483648"}) {
        SCOPED_TRACE(count);
        // Each round needs a restart so that the settings are read from its own file, and a
        // cleared log so that the message found below is not left over from the round before.
        Restart();
        logs.clear();
        WriteFile(dataDir / "gameSettings.json",
                  std::string(R"({"Version":3,"Latency":0.25,"IsCalibrated":true,"RateUsInfo":)") +
                      R"({"hasBeenAskedForRatingUs":true,"keepAsking":true,)" +
                      R"("numberOfLevelsCompletedSinceLastPopup":)" + count + "}}");
        PersistenceManager::Instance().LoadGameSettings({});
        ASSERT_NE(PersistenceManager::Instance().GetLoadedGameSettings(), nullptr);
        // The bad count is corrected alone: the rest of the file, such as the latency of 0.25, is
        // kept instead of the whole file being rejected.
        EXPECT_FLOAT_EQ(PersistenceManager::Instance().GetLoadedGameSettings()->Latency, 0.25f);
        EXPECT_EQ(Saved().NumberOfLevelsCompletedSinceLastPopup, 0);
        EXPECT_TRUE(Logged("numberOfLevelsCompletedSinceLastPopup"));
        RateStateManager::Instance().IncrementNumberOfLevelsCompletedSinceLastPopup();
        EXPECT_EQ(Saved().NumberOfLevelsCompletedSinceLastPopup, 1) << "counting goes on from 0";
    }
}

// LoadGameSettings is deliberately not called. The refusal and the popup are each applied to a
// temporary record and then lost, so rating is still possible and no earlier popup is remembered.
TEST_F(RateStateManagerTest, WithoutLoadedSettingsComputesOnAFreshRecordAndWritesNothing) {
    RateStateManager& rating = RateStateManager::Instance();
    rating.SaveDoNotAskAgain();
    rating.SavePopupShown();
    EXPECT_TRUE(rating.CanRateApp()) << "every check starts from a fresh record";
    EXPECT_FALSE(rating.HasPreviouslyDeclinedButHasPlayedLongEnoughToBeInterestedInRating());
    // Writing here would create a settings file from a state that was never loaded.
    EXPECT_FALSE(std::filesystem::exists(dataDir / "gameSettings.json"));
}

} // namespace
} // namespace game
