#pragma once
// The combo multiplier of the heads-up display ("x" and the multiplier).
//
// Scene set-up: a Text on this object or a child.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "frame/records/LevelMode.h"

namespace engine {
class GameObject;
}

namespace game {

class ScoringSystem;

class MachineComboView : public engine::Component {
public:
    /// Set in the scene; not read.
    engine::Handle<engine::GameObject> FeverFxGameObject;

    void OnCreate() override;

    /// The text changes only when the value does.
    void SetCombo(int newCombo);
    void ChangeLevelMode(LevelMode mode) { levelMode = mode; }
    /// Normal mode at the table's lowest combo.
    void Configure(const ScoringSystem& scoringSystem);

    int comboValue() const { return comboValue_; }
    LevelMode levelModeValue() const { return levelMode; }
    engine::Text* comboText() const { return comboText_.Get(); }

private:
    engine::Handle<engine::Text> comboText_;
    int comboValue_ = 0;
    LevelMode levelMode = LevelMode::NORMAL;
};

} // namespace game
