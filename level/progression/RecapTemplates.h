#pragma once
// Registers the recap's object template "ScoreRecap": a full-screen panel built under the canvas
// given as parent, with a ScoreRecapView and its SingleSourceAudioManager on the root.

namespace game {

class RecapTemplates {
public:
    static constexpr const char* SCORE_RECAP = "ScoreRecap";

    static constexpr const char* PANEL_SPRITE = "UI/Recap/Panel";
    static constexpr const char* MEDAL_SLOT_SPRITE = "UI/Recap/MedalSlot";
    static constexpr const char* BRONZE_MEDAL_SPRITE = "UI/Recap/MedalBronze";
    static constexpr const char* SILVER_MEDAL_SPRITE = "UI/Recap/MedalSilver";
    static constexpr const char* GOLD_MEDAL_SPRITE = "UI/Recap/MedalGold";
    static constexpr const char* CROSS_SPRITE = "UI/Recap/Cross";
    static constexpr const char* CONFETTIS_SPRITE = "UI/Recap/Confettis";
    static constexpr const char* RANK_PLATE_SPRITE = "UI/Recap/RankPlate";
    static constexpr const char* LOADER_SPRITE = "UI/Recap/Loader";
    static constexpr const char* LEAVE_BUTTON_SPRITE = "UI/Recap/ButtonLeave";
    static constexpr const char* RESTART_BUTTON_SPRITE = "UI/Recap/ButtonRestart";
    static constexpr const char* MISS_SPRITE = "UI/Recap/GradeMiss";
    static constexpr const char* BAD_SPRITE = "UI/Recap/GradeBad";
    static constexpr const char* GOOD_SPRITE = "UI/Recap/GradeGood";
    static constexpr const char* GREAT_SPRITE = "UI/Recap/GradeGreat";
    static constexpr const char* PERFECT_SPRITE = "UI/Recap/GradePerfect";

    static void Register();
};

} // namespace game
