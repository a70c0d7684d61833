/*
 * Checks how a rhythm score is turned into a grade and points through a table read from JSON, how
 * broken or absent tables are refused, and how the overheat gauge stays within its bounds. Most
 * tests write a table into the fixture's temporary content folder, which is searched before the
 * other roots, then reach it through a helper's Instance(). The writing has to come first, because
 * a table that loads is kept for the rest of the run. Table() builds the JSON text, and its points
 * are derived from the row index so that a result reveals which row was chosen. The shipped-table
 * test writes nothing and so reads the files behind the temporary folder, while the gauge test
 * needs no fixture at all.
 */
#include "ScoresTestSupport.h"
#include "frame/core/LoadException.h"
#include "rhythm/scoring/LevelsScoringSystemHelper.h"
#include "rhythm/scoring/OverheatScoreHelper.h"
#include "rhythm/scoring/TutorialScoringSystemHelper.h"

#include <string>
#include <vector>

namespace game {
namespace {

using scorestest::ScoresTest;

/// A table with the given minimums, graded MISS upwards, and sound combo bounds.
std::string Table(const std::vector<int>& minimums, const std::string& combo = R"({"min": 1, "max": 4,
    "feverModeMultiplier": 2})") {
    // Row i takes grades[i], so `minimums` may hold at most seven entries; the repeated PERFECT
    // only fills the places after the fifth.
    static const char* grades[] = {"MISS", "BAD", "GOOD", "GREAT", "PERFECT", "PERFECT", "PERFECT"};
    std::string rows;
    for (size_t i = 0; i < minimums.size(); ++i) {
        // The comma goes before every row but the first, since JSON allows none after the last.
        if (i > 0)
            rows += ",";
        // Row 3, for example, carries 30 score points and 103 construction points.
        rows += "{\"rhythmicPerformanceMinimumScore\": " + std::to_string(minimums[i]) +
                ", \"scorePoints\": " + std::to_string(10 * i) +
                ", \"constructionPoints\": " + std::to_string(100 + i) + ", \"grade\": \"" + grades[i] +
                "\"}";
    }
    // `combo` is pasted in as raw JSON, which lets a test pass bounds that must be refused. With
    // no minimums, `rows` stays empty and the array is written as [], the input of the "no row"
    // case.
    return "{\"floorBonus\": 100, \"saboteurRanAwayBonus\": 150, \"extraSecondBonus\": 10, "
           "\"performancesThresholds\": [" +
           rows + "], \"comboMultiplier\": " + combo + "}";
}

class ScoringSystemTest : public ScoresTest {};

TEST_F(ScoringSystemTest, ScoreTakesTheLastRowWhoseMinimumItReaches) {
    WriteContent("Levels/ScoringSystem.json", Table({0, 40, 60, 80, 95}));
    const auto& helper = LevelsScoringSystemHelper::Instance();
    struct Case {
        int score;
        PerformanceGrade grade;
    };
    // Minimums are inclusive: 95 reaches the last row while 94 stays on the row of 80, and 40
    // leaves MISS where 39 does not.
    const Case cases[] = {{95, PerformanceGrade::PERFECT},  {94, PerformanceGrade::GREAT},
                          {100, PerformanceGrade::PERFECT}, {0, PerformanceGrade::MISS},
                          {39, PerformanceGrade::MISS},     {40, PerformanceGrade::BAD},
                          {60, PerformanceGrade::GOOD},     {79, PerformanceGrade::GOOD}};
    for (const Case& c : cases)
        EXPECT_EQ(helper.GetPerformanceThreshold(c.score).Grade, c.grade) << "score " << c.score;
    // The row comes whole: its points travel with its grade.
    EXPECT_EQ(helper.GetPerformanceThreshold(85).ConstructionPoints, 103);
    // 85 reaches 80 but not 95, so it lands on row 3, with 3 * 10 score points and 100 + 3
    // construction points.
    EXPECT_EQ(helper.GetPerformanceThreshold(85).ScorePoints, 30);
    // Below every minimum (no score is) the first row, never the one before it.
    EXPECT_EQ(helper.GetPerformanceThreshold(-5).Grade, PerformanceGrade::MISS);
}

TEST_F(ScoringSystemTest, TheTableComesWithItsBonusesAndComboBounds) {
    // The combo values all differ from Table()'s default of 1, 4 and 2, so the checks below can
    // only pass on the object given here.
    WriteContent("Levels/ScoringSystem.json",
                 Table({0, 50}, R"({"min": 2, "max": 6, "feverModeMultiplier": 3})"));
    const ScoringSystem& table = LevelsScoringSystemHelper::Instance().ScoringSystem;
    EXPECT_EQ(table.FloorBonus, 100);
    EXPECT_EQ(table.SaboteurRanAwayBonus, 150);
    EXPECT_EQ(table.ExtraSecondBonus, 10);
    EXPECT_EQ(table.ComboMultiplier.Min, 2);
    EXPECT_EQ(table.ComboMultiplier.Max, 6);
    EXPECT_EQ(table.ComboMultiplier.FeverModeMultiplier, 3);
    // An ASSERT, because the next lines index row 1 and must not run on a shorter list.
    ASSERT_EQ(table.PerformancesThresholds.size(), 2u);
    EXPECT_EQ(table.PerformancesThresholds[1].rhythmicPerformanceMinimumScore, 50);
    EXPECT_EQ(table.PerformancesThresholds[1].Grade, PerformanceGrade::BAD);
}

TEST_F(ScoringSystemTest, ASingleRowTableGivesThatRowForEveryScore) {
    WriteContent("NarrativeTutorials/ScoringSystem.json", Table({0}));
    const auto& helper = TutorialScoringSystemHelper::Instance();
    // 100 is row 0's value, 100 + 0, whatever the score.
    for (int score : {0, 1, 50, 99, 100})
        EXPECT_EQ(helper.GetPerformanceThreshold(score).ConstructionPoints, 100) << score;
}

TEST_F(ScoringSystemTest, LevelsAndTutorialsReadTheirOwnFolders) {
    // The minimums 40 and 70 lie on either side of the score 50 used below, so the same score
    // gives BAD from one table and MISS from the other if each helper reads its own folder.
    WriteContent("Levels/ScoringSystem.json", Table({0, 40}));
    WriteContent("NarrativeTutorials/ScoringSystem.json", Table({0, 70}));
    EXPECT_EQ(LevelsScoringSystemHelper::Instance().GetScoringSystemFolderName(), "Levels/");
    EXPECT_EQ(TutorialScoringSystemHelper::Instance().GetScoringSystemFolderName(), "NarrativeTutorials/");
    EXPECT_EQ(LevelsScoringSystemHelper::Instance().GetPerformanceThreshold(50).Grade, PerformanceGrade::BAD);
    EXPECT_EQ(TutorialScoringSystemHelper::Instance().GetPerformanceThreshold(50).Grade,
              PerformanceGrade::MISS);
}

TEST_F(ScoringSystemTest, TheTableIsReadOnceARun) {
    WriteContent("Levels/ScoringSystem.json", Table({0, 40}));
    const auto* first = &LevelsScoringSystemHelper::Instance();
    WriteContent("Levels/ScoringSystem.json", Table({0, 90}));
    EXPECT_EQ(&LevelsScoringSystemHelper::Instance(), first);
    // Under the second table 50 would fall short of 90 and give MISS; BAD shows that the first one
    // is still in use.
    EXPECT_EQ(LevelsScoringSystemHelper::Instance().GetPerformanceThreshold(50).Grade, PerformanceGrade::BAD);
}

TEST_F(ScoringSystemTest, BrokenTablesRaiseLoadExceptionNamingTheResourceAndTheRule) {
    struct Case {
        const char* what;
        std::string text;
        std::string expected; // a part of the message
    };
    // The last two cases write their JSON by hand, because Table() can produce neither an unknown
    // grade nor a cut-off text.
    const Case cases[] = {
        {"no row", Table({}), "at least one row"},
        {"first row above 0", Table({10, 40}),
         "performancesThresholds[0].rhythmicPerformanceMinimumScore\" is 10"},
        {"rows out of order", Table({0, 60, 40}),
         "performancesThresholds[2].rhythmicPerformanceMinimumScore\" is 40"},
        {"two equal rows", Table({0, 40, 40}), "not above the row before it (40)"},
        {"row beyond 100", Table({0, 40, 101}), "is 101; scores end at 100"},
        {"fever multiplier 0", Table({0, 40}, R"({"min": 1, "max": 4, "feverModeMultiplier": 0})"),
         "\"comboMultiplier.feverModeMultiplier\" is 0"},
        {"combo bounds crossed", Table({0, 40}, R"({"min": 5, "max": 4, "feverModeMultiplier": 2})"),
         "\"comboMultiplier.min\" (5) is above"},
        {"unknown grade",
         R"({"performancesThresholds": [{"rhythmicPerformanceMinimumScore": 0, "grade": "SUPERB"}]})",
         "does not fit its record"},
        {"not JSON", "{\"performancesThresholds\": [", "does not parse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart(); // a fresh run reads the table again
        WriteContent("Levels/ScoringSystem.json", c.text);
        try {
            // The result is dropped: the exception has to come from Instance() itself, before any
            // score is looked up.
            LevelsScoringSystemHelper::Instance();
            // Reached only when nothing was thrown. ADD_FAILURE is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "no exception";
        } catch (const LoadException& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("Levels/ScoringSystem"), std::string::npos) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        }
    }
}

TEST_F(ScoringSystemTest, AMissingTableRaisesLoadExceptionAndTheNextUseTriesAgain) {
    // Without this the search would go on to the shipped tutorial table and nothing would be
    // thrown.
    UseOnlyTestContent();
    try {
        TutorialScoringSystemHelper::Instance();
        ADD_FAILURE() << "no exception";
    } catch (const LoadException& e) {
        EXPECT_NE(std::string(e.what()).find("NarrativeTutorials/ScoringSystem"), std::string::npos)
            << e.what();
    }
    WriteContent("NarrativeTutorials/ScoringSystem.json", Table({0, 40}));
    // The failed load leaves nothing behind that blocks a second one: this call finds the file
    // just written, and 40 exactly reaches its second row.
    EXPECT_EQ(TutorialScoringSystemHelper::Instance().GetPerformanceThreshold(40).Grade,
              PerformanceGrade::BAD);
}

TEST_F(ScoringSystemTest, ShippedTablesLoadAndGradeTheWholeRange) {
    // The casts give both pointers the base type, since a braced list in a range-for needs a
    // single element type.
    for (const AbstractScoringSystemHelper* helper :
         {static_cast<const AbstractScoringSystemHelper*>(&LevelsScoringSystemHelper::Instance()),
          static_cast<const AbstractScoringSystemHelper*>(&TutorialScoringSystemHelper::Instance())}) {
        SCOPED_TRACE(helper->GetScoringSystemFolderName());
        const ScoringSystem& table = helper->ScoringSystem;
        EXPECT_EQ(helper->GetPerformanceThreshold(0).Grade, PerformanceGrade::MISS);
        EXPECT_EQ(helper->GetPerformanceThreshold(100).Grade, PerformanceGrade::PERFECT);
        // Every grade has its row, and better scores never earn fewer construction points.
        ASSERT_EQ(table.PerformancesThresholds.size(), 5u);
        for (size_t i = 0; i < table.PerformancesThresholds.size(); ++i) {
            // Ties the row order to the enum's numeric values: row 0 must hold the grade of value
            // 0 and row 4 that of value 4, so reordering PerformanceGrade breaks this check.
            EXPECT_EQ(table.PerformancesThresholds[i].Grade, static_cast<PerformanceGrade>(i));
            // Row 0 has no row before it to compare with. Equal points on neighbouring rows are
            // accepted.
            if (i > 0) {
                EXPECT_GE(table.PerformancesThresholds[i].ConstructionPoints,
                          table.PerformancesThresholds[i - 1].ConstructionPoints);
            }
        }
        EXPECT_GE(table.ComboMultiplier.Min, 1);
        EXPECT_GT(table.FloorBonus, 0);
        EXPECT_GT(table.ExtraSecondBonus, 0);
    }
}

TEST(OverheatScoreHelperTest, PenaltiesFillUpToTheMaximumAndBonusesEmptyDownToZero) {
    struct Step {
        bool increase;
        int amount;
        int expected;
    };
    // From 0: 95, +10 caps at 100, stays at 100, then down to 3, -10 floors at 0, and amounts of 0
    // or less change nothing either way.
    const Step steps[] = {{true, 95, 95},  {true, 10, 100},  {true, 5, 100},         {true, 0, 100},
                          {false, 0, 100}, {false, -4, 100}, {false, 97, 3},         {false, 10, 0},
                          {false, 1, 0},   {true, -3, 0},    {true, 2147483647, 100}};
    OverheatScoreHelper gauge;
    EXPECT_EQ(gauge.MaximumScore(), 100);
    EXPECT_EQ(gauge.CurrentScore(), 0);
    // One gauge runs through all the steps, so each expected value depends on those before it, and
    // a step can't be moved or removed without reworking the rest.
    for (const Step& s : steps) {
        if (s.increase)
            gauge.IncreaseOverheat(s.amount);
        else
            gauge.DecreaseOverheat(s.amount);
        EXPECT_EQ(gauge.CurrentScore(), s.expected) << (s.increase ? "+" : "-") << s.amount;
    }
}

} // namespace
} // namespace game
