/*
 * Turns two flags, IsUnlocked and IsLockedByMedals, into what a map button displays. The Init
 * methods set the flags, fill in the text and medals their state has, and end in
 * SetContentVisibility, which switches the looks and texts to match. OnStart applies the flags
 * too, so a button that no Init has touched still gets a look. Each late update then moves the
 * active texts to the button's place on screen.
 */
#include "frontend/map/LevelButton.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "frame/cameras/ViewportUtils.h"

#include <algorithm>

namespace game {

void LevelButton::OnStart() {
    MenuButton::OnStart();
    SetContentVisibility();
}

void LevelButton::OnLateUpdate() {
    FollowOnScreen(levelNumberText.Get());
    FollowOnScreen(neededMedalsText.Get());
}

// Goes from world to screen to the local space of the text's parent, because the text hangs on a
// canvas and not under the button. Hidden texts are skipped, so one that has just been shown is
// placed at the next late update.
void LevelButton::FollowOnScreen(engine::RichText* text) {
    if (text == nullptr || !text->gameObject().activeInHierarchy())
        return;
    auto* rect = text->gameObject().GetComponent<engine::RectTransform>();
    engine::Transform* parent = rect != nullptr ? rect->transform().parent() : nullptr;
    auto* parentRect =
        parent != nullptr ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (parentRect == nullptr)
        return;
    const engine::Vec3 screen = ViewportUtils::GetWorldToScreenPoint(transform().position());
    rect->SetAnchoredPosition(parentRect->ScreenPointToLocalPoint({screen.x, screen.y}));
}

std::string LevelButton::FormatLevelNumber(int levelNumber) {
    return (levelNumber <= 9 ? "0" : "") + std::to_string(levelNumber);
}

void LevelButton::InitUnlocked(int levelNumber, LevelRewardType highestWonRewardMedium,
                               LevelRewardType highestWonRewardHard) {
    IsUnlocked = true;
    if (engine::RichText* text = levelNumberText.Get())
        text->SetText(FormatLevelNumber(levelNumber));
    ShowHighestMedal(HighestMedalMediumGameObject.Get(), highestWonRewardMedium, false);
    ShowHighestMedal(HighestMedalHardGameObject.Get(), highestWonRewardHard, true);
    SetContentVisibility();
}

void LevelButton::InitLockedByMedals(int neededMedalsToUnlock, LevelRewardType highestWonRewardMedium,
                                     LevelRewardType highestWonRewardHard) {
    IsUnlocked = false;
    IsLockedByMedals = true;
    // A negative count reads as none needed: -2 gives "x0".
    if (engine::RichText* text = neededMedalsText.Get())
        text->SetText("x" + std::to_string(std::max(0, neededMedalsToUnlock)));
    ShowHighestMedal(HighestMedalMediumGameObject.Get(), highestWonRewardMedium, false);
    ShowHighestMedal(HighestMedalHardGameObject.Get(), highestWonRewardHard, true);
    SetContentVisibility();
}

void LevelButton::InitLockedByTutorial() {
    IsUnlocked = false;
    SetContentVisibility();
}

// Exactly one of the three states holds. IsUnlocked wins over IsLockedByMedals, so a medals flag
// left from earlier has no effect once the level is unlocked; with both false, as by default, the
// tutorial lock shows.
void LevelButton::SetContentVisibility() {
    const bool medals = !IsUnlocked && IsLockedByMedals;
    const bool tutorial = !IsUnlocked && !IsLockedByMedals;
    if (engine::GameObject* look = UnlockedGameObject.Get())
        look->SetActive(IsUnlocked);
    if (engine::GameObject* look = LockedByMedalsGameObject.Get())
        look->SetActive(medals);
    if (engine::GameObject* look = LockedByTutorialGameObject.Get())
        look->SetActive(tutorial);
    // The texts live on the label canvas, not under the looks.
    if (engine::RichText* text = levelNumberText.Get())
        text->gameObject().SetActive(IsUnlocked);
    if (engine::RichText* text = neededMedalsText.Get())
        text->gameObject().SetActive(medals);
}

void LevelButton::ShowHighestMedal(engine::SpriteRenderer* medal, LevelRewardType highestWonReward,
                                   bool hard) {
    // Only the hard medal has this second renderer; for the medium one it stays null and the loop
    // skips it. It goes on and off with the medal, but its sprite is never changed here.
    engine::SpriteRenderer* fever = hard ? HighestMedalHardFeverGameObject.Get() : nullptr;
    const bool shown = highestWonReward != LevelRewardType::NONE;
    for (engine::SpriteRenderer* renderer : {medal, fever})
        if (renderer != nullptr)
            renderer->SetEnabled(shown);
    if (!shown || medal == nullptr)
        return;
    // Bronze is the fallback for a reward that is neither NONE, silver nor gold.
    medal->SetSprite(highestWonReward == LevelRewardType::SILVER ? MEDAL_SILVER
                     : highestWonReward == LevelRewardType::GOLD ? MEDAL_GOLD
                                                                 : MEDAL_BRONZE);
}

} // namespace game
