/*
 * Keeps one medal's reward, writes its threshold label and reveals it; the image's enabled flag is
 * the sole record that the medal has been revealed.
 */
#include "level/progression/MedalRecapView.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/fx/AbstractFx.h"

#include <string>

namespace game {

namespace {

engine::Image* MedalImage(const engine::Handle<engine::GameObject>& medal) {
    return medal ? medal->GetComponent<engine::Image>() : nullptr;
}

} // namespace

void MedalRecapView::Init(const LevelReward& newReward) {
    reward = newReward;
    if (!ScoreGameObject)
        return;
    // Integer division drops the remainder: 2999 reads "2k" and 999 reads "0k".
    if (auto* text = ScoreGameObject->GetComponentInChildren<engine::Text>(true))
        text->SetText(std::to_string(reward.Value / 1000) + "k");
}

void MedalRecapView::ShowMedal() {
    if (ConfettisFxGameObject) {
        ConfettisFxGameObject->SetActive(true);
        if (auto* confettis = ConfettisFxGameObject->GetComponent<AbstractFx>())
            confettis->Show();
    }
    if (engine::Image* image = MedalImage(MedalGameObject))
        image->SetEnabled(true);
}

// A medal without an image reads as not shown even after ShowMedal, so a caller that checks first
// would reveal it again.
bool MedalRecapView::IsShown() const {
    engine::Image* image = MedalImage(MedalGameObject);
    return image != nullptr && image->enabled();
}

} // namespace game
