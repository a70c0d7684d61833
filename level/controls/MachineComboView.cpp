/*
 * Keeps the last shown multiplier so that the text is written just on a change, and starts a level
 * from the scoring table's minimum.
 */
#include "level/controls/MachineComboView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "rhythm/scoring/ScoringSystem.h"

#include <string>

namespace game {

void MachineComboView::OnCreate() {
    comboText_ = GetComponentInChildren<engine::Text>(true);
}

void MachineComboView::SetCombo(int newCombo) {
    // The value starts at 0, so a first call with 0 writes nothing.
    if (newCombo == comboValue_)
        return;
    comboValue_ = newCombo;
    if (engine::Text* text = comboText_.Get())
        text->SetText("x" + std::to_string(newCombo));
}

void MachineComboView::Configure(const ScoringSystem& scoringSystem) {
    ChangeLevelMode(LevelMode::NORMAL);
    SetCombo(scoringSystem.ComboMultiplier.Min);
}

} // namespace game
