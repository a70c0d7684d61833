#pragma once
// The recap's three medals, revealed bronze, silver, gold as far as the score reaches; a cross when
// it reaches none.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "frame/records/LevelReward.h"

#include <memory>
#include <vector>

namespace game {

class IMedalsRecapListener;
class LevelRewardsHelper;
class MedalRecapView;
class SoundFxData;

class MedalsRecapView : public engine::Component {
public:
    static constexpr const char* MEDAL_REACHED_SLOT_SOUND = "FX/Scripted/MedalReachedSlot";

    /// Set in the template; each medal object carries a MedalRecapView.
    engine::Handle<engine::GameObject> BronzeMedalGameObject;
    engine::Handle<engine::GameObject> SilverMedalGameObject;
    engine::Handle<engine::GameObject> GoldMedalGameObject;
    engine::Handle<engine::GameObject> CrossImageGameObject;

    void OnCreate() override;

    /// The medals take the first three rewards in order; the cross shows when the score is below
    /// the first one. A list shorter than three leaves the missing medals unset and never shown.
    void Init(int reachedScore, const std::vector<LevelReward>& rewards, IMedalsRecapListener* listener);
    void ShowRewardsOneByOne(float delay);
    /// Stops the reveal and shows what is left at once.
    void ShowRewardsImmediately();

    MedalRecapView* GetMedal(int index) const;
    bool IsCrossShown() const;

private:
    engine::Routine ShowRewards(float delay);
    /// Shows the medal of the slot when it is set, not shown and reached.
    void ShowIfReached(int slot);

    MedalRecapView* bronzeMedal = nullptr;
    MedalRecapView* silverMedal = nullptr;
    MedalRecapView* goldMedal = nullptr;
    IMedalsRecapListener* listener = nullptr;
    int reachedScore = 0;
    std::vector<LevelReward> rewards;
    std::shared_ptr<SoundFxData> medalReachedSlotSoundFx;
    LevelRewardsHelper* levelRewardsHelper = nullptr;
    engine::RoutineHandle showRoutine;
};

} // namespace game
