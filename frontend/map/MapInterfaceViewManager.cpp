/*
 * Fills the map's medal counters, decides whether the other campaign may be chosen, and puts the
 * hard campaign's dressing on or off. OnStart resolves the scene objects to components, reads the
 * progression and settles nextModeLocked, which then decides whether a tap on the switch bounces
 * the label or changes the mode. A change goes to the progression first, then to the dressing and
 * the button, and last to the Listener. Lightning and BounceModeText run as routines beside this.
 */
#include "frontend/map/MapInterfaceViewManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "frame/core/BuildConfig.h"
#include "frame/text/LocalizedTextMesh.h"
#include "frontend/map/HardModeMapBottomFx.h"
#include "frontend/map/HardModeMapSmokeFx.h"
#include "frontend/map/HardModeMapTopFx.h"
#include "frontend/map/IMapInterfaceViewManager.h"
#include "frontend/map/SmokeGroups.h"
#include "level/progression/LevelsProgressionManager.h"

#include <string>

namespace game {

void MapInterfaceViewManager::OnStart() {
    levelsProgressionManager = &LevelsProgressionManager::Instance();
    if (engine::GameObject* o = WonMedalsCountGameObject.Get())
        wonMedalsCount = o->GetComponent<engine::RichText>();
    if (engine::GameObject* o = TotalMedalsCountGameObject.Get())
        totalMedalsCount = o->GetComponent<engine::RichText>();
    if (engine::GameObject* o = ModeDetailsGameObject.Get())
        modeDetailsTMP = o->GetComponent<LocalizedTextMesh>();
    if (engine::GameObject* o = SwitchDifficultyButtonGameObject.Get())
        switchDifficultyImage = o->GetComponent<engine::Image>();

    LevelsProgressionManager& progression = *levelsProgressionManager;
    const int won = progression.GetTotalWonRewards();
    if (engine::RichText* text = wonMedalsCount.Get())
        text->SetText(std::to_string(won));
    if (engine::RichText* text = totalMedalsCount.Get())
        // Counted as the won medals are, over every stage of every loop, so it is never passed.
        text->SetText(std::to_string(progression.GetTotalRewardsCount()));
    // The price is that of level 1 in the loop after the current one, compared with all the medals
    // won so far.
    const int needed = progression.GetAbsoluteNeededRewardsToUnlockLevel(1, progression.GameLoopIndex + 1);
    if (won < needed) {
        // Too few medals lock the switch except in the unlocked build, which opens it whatever the
        // count.
        nextModeLocked = !BuildConfig::IsUnlockedVersion();
        if (nextModeLocked) {
            // While locked the label shows the progress in place of the mode's name: 12 medals out
            // of 30 read "12/30".
            if (LocalizedTextMesh* text = modeDetailsTMP.Get())
                text->SetRawText(std::to_string(won) + "/" + std::to_string(needed));
        } else {
            SetUnlockedDifficultyButton();
        }
    } else {
        nextModeLocked = false;
        SetUnlockedDifficultyButton();
    }
    // A map opened in the hard campaign gets its dressing here, as no tap on the switch has put it
    // on.
    if (progression.IsHardMode())
        EnableHardMode();
}

// Shows the mode the progression is in now, so it has to run after the progression has switched.
void MapInterfaceViewManager::SetUnlockedDifficultyButton() {
    const bool hard = levelsProgressionManager != nullptr && levelsProgressionManager->IsHardMode();
    if (engine::Image* image = switchDifficultyImage.Get())
        image->SetSprite(hard ? SPRITE_HARD : SPRITE_REGULAR);
    if (LocalizedTextMesh* text = modeDetailsTMP.Get())
        text->SetText(hard ? KEY_HARD : KEY_REGULAR);
}

void MapInterfaceViewManager::OnSwitchDifficultyButtonClicked() {
    if (levelsProgressionManager == nullptr)
        return;
    // One bounce at a time: a second one would take the half-shrunk scale for the initial one and
    // leave the text too small.
    if (nextModeLocked) {
        if (!bouncing)
            StartRoutine(BounceModeText());
        return;
    }
    LevelsProgressionManager& progression = *levelsProgressionManager;
    if (progression.IsHardMode()) {
        // The index goes back to the first loop before the loop is set up again, so that the setup
        // finds the new index.
        progression.GameLoopIndex = 0;
        progression.InitCurrentGameLoop();
        DisableHardMode();
    } else {
        progression.SwitchToHardMode();
        EnableHardMode();
    }
    SetUnlockedDifficultyButton();
    // Told last, because the listener rebuilds the map from the progression and needs it in the
    // new mode already.
    if (Listener != nullptr)
        Listener->OnDifficultyModeSwitched();
}

void MapInterfaceViewManager::OnBackButtonClicked() {
    if (Listener != nullptr)
        Listener->OnBackPressed();
}

engine::Routine MapInterfaceViewManager::BounceModeText() {
    LocalizedTextMesh* mode = modeDetailsTMP.Get();
    engine::RichText* text = mode != nullptr ? mode->GetTextElement() : nullptr;
    // Leaves before the flag is raised; otherwise a missing text would keep bouncing set for good.
    if (text == nullptr)
        co_return;
    bouncing = true;
    engine::Transform& t = text->transform();
    const float initial = t.localScale().x;
    // The text shrinks to two thirds: a scale of 0.9 goes down to 0.6 and back.
    const float down = initial * 2.0f / 3.0f;
    // Four rounds of 0.1 s out and 0.2 s back take about 1.2 s. Each wait is as long as the tweens
    // before it, so one pair is done when the next starts.
    for (int i = 0; i < 4; ++i) {
        engine::Tweens::Fade(*text, 0.0f, 0.1f)->SetEase(engine::Ease::Linear);
        engine::Tweens::Scale(t, {down, down, 1.0f}, 0.1f);
        co_await engine::WaitForSeconds{0.1f};
        engine::Tweens::Fade(*text, 1.0f, 0.2f)->SetEase(engine::Ease::Linear);
        engine::Tweens::Scale(t, {initial, initial, initial}, 0.2f);
        co_await engine::WaitForSeconds{0.2f};
    }
    bouncing = false;
}

void MapInterfaceViewManager::ShowBorders() {
    // The game:: prefix is needed: inside this class the plain name means the member handle, not
    // the type.
    if (game::HardModeMapBottomFx* bottom = HardModeMapBottomFx.Get())
        bottom->Show();
    if (game::HardModeMapTopFx* top = HardModeMapTopFx.Get())
        top->Show();
}

void MapInterfaceViewManager::EnableHardMode() {
    hardModeShown = true;
    ShowBorders();
    for (const auto* group :
         {&HardModeMapTopSmokeFx, &HardModeMapBottomLeftSmokeFx, &HardModeMapBottomRightSmokeFx})
        SmokeGroups::ShowAllBut(*group, 1);
    if (engine::Image* overlay = HardModeOverlay.Get())
        overlay->gameObject().SetActive(true);
    StartRoutine(Lightning());
}

void MapInterfaceViewManager::DisableHardMode() {
    hardModeShown = false;
    if (game::HardModeMapBottomFx* bottom = HardModeMapBottomFx.Get())
        bottom->Hide();
    if (game::HardModeMapTopFx* top = HardModeMapTopFx.Get())
        top->Hide();
    for (const auto* group :
         {&HardModeMapTopSmokeFx, &HardModeMapBottomLeftSmokeFx, &HardModeMapBottomRightSmokeFx})
        SmokeGroups::HideAll(*group);
    if (engine::Image* overlay = HardModeOverlay.Get())
        overlay->gameObject().SetActive(false);
}

engine::Routine MapInterfaceViewManager::Lightning() {
    while (true) {
        co_await engine::WaitForSeconds{static_cast<float>(engine::Random::Instance().Range(1, 10))};
        // Checked after the wait, so a flash due after the player has left the hard campaign is
        // dropped and the routine ends there.
        if (levelsProgressionManager == nullptr || !levelsProgressionManager->IsHardMode())
            co_return;
        ShowBorders();
    }
}

} // namespace game
