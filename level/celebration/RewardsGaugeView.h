#pragma once
// The celebration's rewards gauge: it follows the counter directly (no bar animation) up to the
// last reward's value, with the bronze, silver and gold markers placed at their thresholds; a
// medal won makes its icon swell and fade.
//
// Scene set-up: the gauge's bars as for every gauge view; the markers share a parent whose width
// is the bar's; AnimatorGameObject may hold an Animator that Pause and Resume switch.

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/records/LevelReward.h"
#include "level/gauges/AbstractGaugeViewToFill.h"

#include <functional>
#include <vector>

namespace game {

class RewardsGaugeView : public AbstractGaugeViewToFill {
public:
    float RewardScaleExplosion = 4.0f;
    float RewardScaleExplosionDuration = 0.5f;
    engine::Handle<engine::GameObject> GoldIndicatorGameObject;
    engine::Handle<engine::GameObject> SilverIndicatorGameObject;
    engine::Handle<engine::GameObject> BronzeIndicatorGameObject;
    engine::Handle<engine::GameObject> GoldRewardGameObject;
    engine::Handle<engine::GameObject> SilverRewardGameObject;
    engine::Handle<engine::GameObject> BronzeRewardGameObject;
    engine::Handle<engine::GameObject> AnimatorGameObject;

    void OnCreate() override;
    /// Maximum: the last reward's value. An empty list logs an error and leaves the gauge as it was.
    void Init(const std::vector<LevelReward>& rewards);
    /// Adds what the score has beyond the points held.
    void UpdatePoints(int score);
    void ExplodeReward(const LevelReward& reward, float timePauseFactor, std::function<void()> callback);
    engine::GameObject* GetRewardIndicatorGameObject(LevelRewardType type) const;
    engine::GameObject* GetRewardGameObject(LevelRewardType type) const;
    void Pause();
    void Resume();

protected:
    engine::Color GetBackgroundColor() const override { return {1, 1, 1, 0}; }
    engine::Color GetDeltaPointsColor() const override { return {1, 1, 1, 0}; }
    engine::Color GetWonPointsColor() const override { return {1, 1, 1, 1}; }
    float GetFillAnimationDelay() const override { return 0.0f; }

private:
    void SetRewardsIndicatorsPositions();

    engine::Handle<engine::Animator> animator;
    std::vector<LevelReward> levelsRewards;
    /// The markers' x as authored, taken on the first Init.
    bool authoredXTaken = false;
    float authoredX[3] = {0, 0, 0};
};

} // namespace game
