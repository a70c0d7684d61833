/*
 * Reveals the medals a score has reached, from bronze to gold, or a cross when it reaches none.
 * OnCreate must come first, as it finds the medal views, helper and sound; Init then stores the
 * score and rewards that the reveal reads. The timed and the immediate reveal share one check per
 * slot, which skips medals already shown, so the immediate one can finish a timed one midway.
 */
#include "level/progression/MedalsRecapView.h"

#include "engine/ui/Image.h"
#include "level/progression/IMedalsRecapListener.h"
#include "level/progression/LevelRewardsHelper.h"
#include "level/progression/MedalRecapView.h"
#include "rhythm/sfx/SoundFxData.h"

namespace game {

namespace {

MedalRecapView* MedalOf(const engine::Handle<engine::GameObject>& medal) {
    return medal ? medal->GetComponent<MedalRecapView>() : nullptr;
}

constexpr LevelRewardType SLOT_TYPES[3] = {LevelRewardType::BRONZE, LevelRewardType::SILVER,
                                           LevelRewardType::GOLD};

} // namespace

void MedalsRecapView::OnCreate() {
    bronzeMedal = MedalOf(BronzeMedalGameObject);
    silverMedal = MedalOf(SilverMedalGameObject);
    goldMedal = MedalOf(GoldMedalGameObject);
    levelRewardsHelper = &LevelRewardsHelper::Instance();
    medalReachedSlotSoundFx = SoundFxData::LoadCopy(MEDAL_REACHED_SLOT_SOUND);
}

void MedalsRecapView::Init(int score, const std::vector<LevelReward>& newRewards,
                           IMedalsRecapListener* newListener) {
    reachedScore = score;
    rewards = newRewards;
    listener = newListener;
    // Labels go by list position while the reveal asks the helper for the index, so the list has
    // to run bronze, silver, gold for both to agree.
    for (int slot = 0; slot < 3; ++slot)
        if (MedalRecapView* medal = GetMedal(slot);
            medal != nullptr && slot < static_cast<int>(rewards.size()))
            medal->Init(rewards[static_cast<size_t>(slot)]);
    // The first reward serves as the lowest threshold: if it is 1000, a score of 999 shows the
    // cross and 1000 does not.
    const bool noMedal = rewards.empty() || reachedScore < rewards.front().Value;
    if (CrossImageGameObject) {
        CrossImageGameObject->SetActive(noMedal);
        if (auto* image = CrossImageGameObject->GetComponent<engine::Image>())
            image->SetEnabled(noMedal);
    }
}

void MedalsRecapView::ShowRewardsOneByOne(float delay) {
    StopRoutine(showRoutine);
    showRoutine = StartRoutine(ShowRewards(delay));
}

void MedalsRecapView::ShowRewardsImmediately() {
    // The reveal run again without delays: what is already shown is skipped. Done here rather than
    // through a routine, which an inactive object would not run.
    StopRoutine(showRoutine);
    showRoutine = {};
    for (int slot = 0; slot < 3; ++slot)
        ShowIfReached(slot);
}

MedalRecapView* MedalsRecapView::GetMedal(int index) const {
    switch (index) {
    case 0:
        return bronzeMedal;
    case 1:
        return silverMedal;
    case 2:
        return goldMedal;
    default:
        return nullptr;
    }
}

bool MedalsRecapView::IsCrossShown() const {
    if (!CrossImageGameObject || !CrossImageGameObject->activeInHierarchy())
        return false;
    auto* image = CrossImageGameObject->GetComponent<engine::Image>();
    return image == nullptr || image->enabled();
}

engine::Routine MedalsRecapView::ShowRewards(float delay) {
    for (int slot = 0; slot < 3; ++slot) {
        // The wait follows unreached slots too: with a delay of 0.5 the checks fall at about 0,
        // 0.5 and 1 second, with no wait after gold.
        ShowIfReached(slot);
        // Without a delay everything shows in this same call, so a leave can rely on it.
        if (slot < 2 && delay > 0.0f)
            co_await engine::WaitForSeconds(delay);
    }
}

void MedalsRecapView::ShowIfReached(int slot) {
    if (slot < 0 || slot >= 3)
        return;
    MedalRecapView* medal = GetMedal(slot);
    const int index = levelRewardsHelper->GetIndexForLevelRewardType(SLOT_TYPES[slot]);
    // A short reward list leaves its missing medals hidden.
    if (medal == nullptr || medal->IsShown() || index >= static_cast<int>(rewards.size()))
        return;
    // Meeting the threshold exactly is enough; 2500 against 1000, 2000 and 3000 passes for bronze
    // and silver.
    if (reachedScore < rewards[static_cast<size_t>(index)].Value)
        return;
    // Enabling the image before the listener is called means IsShown is already true for a medal
    // that has one.
    medal->ShowMedal();
    if (listener != nullptr)
        listener->OnMedalShown();
    if (medalReachedSlotSoundFx)
        medalReachedSlotSoundFx->Play();
}

} // namespace game
