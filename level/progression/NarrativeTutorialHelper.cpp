/*
 * Answers every tutorial question from constant data: the lookups scan TUTORIALS and return the
 * first matching row's field, or a fixed fallback. The questions about a range of levels walk
 * levelNumbers from the header instead. A tutorial level therefore has to stand in both places, or
 * the two kinds of answers disagree.
 */
#include "level/progression/NarrativeTutorialHelper.h"

#include "engine/core/Engine.h"
#include "frame/core/BuildConfig.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

struct TutorialRow {
    NarrativeTutorialData::Type type;
    int levelNumber;
    const char* configurationFile;
    GamePlayProgress progress;
};

// The size is written out: with fewer than eight rows the rest would be zero-filled and carry a
// null configurationFile.
constexpr std::array<TutorialRow, 8> TUTORIALS{{
    {NarrativeTutorialData::Type::GAMEPLAY, 1, "Level_01", GamePlayProgress::GAMEPLAY},
    {NarrativeTutorialData::Type::THIEF, 2, "Level_02", GamePlayProgress::THIEF_MK1},
    {NarrativeTutorialData::Type::SNIFFER, 3, "Level_03", GamePlayProgress::SNIFFER_MK1},
    {NarrativeTutorialData::Type::SABOTEUR, 5, "Level_05", GamePlayProgress::SABOTEUR_MK1},
    {NarrativeTutorialData::Type::DUMMY, 6, "Level_06", GamePlayProgress::DUMMY_MK1},
    {NarrativeTutorialData::Type::DESOLDERER, 9, "Level_09", GamePlayProgress::DESOLDERER_MK1},
    {NarrativeTutorialData::Type::HORLOBOMB, 14, "Level_14", GamePlayProgress::HORLOBOMB_MK1},
    {NarrativeTutorialData::Type::ZAPPER, 20, "Level_20", GamePlayProgress::ZAPPER_MK1},
}};

} // namespace

NarrativeTutorialHelper& NarrativeTutorialHelper::Instance() {
    return engine::Engine::Current().Local<NarrativeTutorialHelper>();
}

GamePlayProgress NarrativeTutorialHelper::GetGamePlayProgress(int levelNumber) const {
    for (const TutorialRow& row : TUTORIALS)
        if (row.levelNumber == levelNumber)
            return row.progress;
    return GamePlayProgress::GAMEPLAY;
}

int NarrativeTutorialHelper::GetLevelForGamePlayProgress(GamePlayProgress progress) const {
    for (const TutorialRow& row : TUTORIALS)
        if (row.progress == progress)
            return row.levelNumber;
    return 1;
}

// The last match wins, so this relies on levelNumbers being in ascending order. Level 7 passes 1,
// 2, 3, 5 and 6 and ends on DUMMY_MK1.
GamePlayProgress NarrativeTutorialHelper::GetLastNarrativeTutorialCompletionNeeded(int levelNumber) const {
    GamePlayProgress needed = GamePlayProgress::NONE;
    for (int tutorialLevel : levelNumbers)
        if (tutorialLevel <= levelNumber)
            needed = GetGamePlayProgress(tutorialLevel);
    return needed;
}

bool NarrativeTutorialHelper::HasNarrativeTutorial(int levelNumber, Difficulty difficulty) const {
    // This test comes before the list because it overrides it: level 2 at Training is in the list
    // and still answers false, while level 1 keeps its tutorial.
    if (BuildConfig::IsVeltraneVersion() && levelNumber >= 2 && difficulty == Difficulty::Training)
        return false;
    return std::find(levelNumbers.begin(), levelNumbers.end(), levelNumber) != levelNumbers.end();
}

std::optional<std::string> NarrativeTutorialHelper::GetLevelName(const NarrativeTutorialData& data) const {
    for (const TutorialRow& row : TUTORIALS)
        if (row.type == data.TutorialType)
            return std::string(row.configurationFile);
    return std::nullopt;
}

} // namespace game
