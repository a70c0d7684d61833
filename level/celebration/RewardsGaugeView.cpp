/*
 * Fills a gauge up to the last reward's value and sets three reward markers along it. Init comes
 * before scoring: it stores the rewards, gives the base gauge its maximum, then places the markers
 * from both. Score totals then arrive through UpdatePoints, which turns them into increments for
 * the base class, while ExplodeReward plays a medal's swell and fade on request. Pause and Resume
 * switch the animator that OnCreate looked up.
 */
#include "level/celebration/RewardsGaugeView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

void RewardsGaugeView::OnCreate() {
    AbstractGaugeView::OnCreate();
    if (engine::GameObject* holder = AnimatorGameObject.Get())
        animator = holder->GetComponent<engine::Animator>();
}

void RewardsGaugeView::Init(const std::vector<LevelReward>& rewards) {
    if (rewards.empty()) {
        engine::Log::Error("RewardsGaugeView", "Init: no reward to fill the gauge to");
        return;
    }
    levelsRewards = rewards;
    AbstractGaugeView::Init(rewards.back().Value);
    for (const auto* icon : {&GoldRewardGameObject, &SilverRewardGameObject, &BronzeRewardGameObject})
        if (engine::GameObject* o = icon->Get())
            o->SetActive(true);
    // Placing the markers divides by the gauge's maximum, so this has to follow the base Init.
    SetRewardsIndicatorsPositions();
}

void RewardsGaugeView::SetRewardsIndicatorsPositions() {
    if (levelsRewards.size() < 3) {
        engine::Log::Error("RewardsGaugeView", "fewer than three rewards: the markers stay put");
        return;
    }
    engine::GameObject* gold = GoldIndicatorGameObject.Get();
    engine::Transform* parent = gold != nullptr ? gold->transform().parent() : nullptr;
    auto* parentRect =
        parent != nullptr ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    // Without a parent rectangle the width is 0, which leaves the markers at their authored x.
    const float width = parentRect != nullptr ? parentRect->rect().width : 0.0f;
    const float max = static_cast<float>(GetGaugeMaxValue());
    // The order matches levelsRewards by index: entry 0 places bronze, 1 silver and 2 gold. The
    // entries' Type is not consulted here.
    engine::GameObject* markers[3] = {BronzeIndicatorGameObject.Get(), SilverIndicatorGameObject.Get(), gold};
    // Taken once, since a second Init would otherwise add its offset to positions that were
    // already shifted.
    if (!authoredXTaken) {
        for (int i = 0; i < 3; ++i)
            authoredX[i] = markers[i] != nullptr ? markers[i]->transform().localPosition().x : 0.0f;
        authoredXTaken = true;
    }
    for (int i = 0; i < 3; ++i) {
        if (markers[i] == nullptr || max <= 0.0f)
            continue;
        engine::Vec3 p = markers[i]->transform().localPosition();
        // With a width of 400, a maximum of 1000 and a value of 250, the marker lands 100 to the
        // right of its authored x.
        p.x = authoredX[i] + width * (static_cast<float>(levelsRewards[i].Value) / max);
        markers[i]->transform().SetLocalPosition(p);
    }
}

void RewardsGaugeView::UpdatePoints(int score) {
    // With 300 points held, a score of 450 adds 150; a score of 300 or less adds nothing, so the
    // gauge never goes back here.
    const int added = score - currentPoints;
    if (added > 0)
        AddPoints(added, {});
}

void RewardsGaugeView::ExplodeReward(const LevelReward& reward, float timePauseFactor,
                                     std::function<void()> callback) {
    if (engine::GameObject* marker = GetRewardIndicatorGameObject(reward.Type))
        if (auto* image = marker->GetComponent<engine::Image>())
            image->SetEnabled(false);
    engine::GameObject* icon = GetRewardGameObject(reward.Type);
    // The callback still runs when there is no icon to animate, so a caller waiting on it is not
    // left hanging.
    if (icon == nullptr) {
        if (callback)
            callback();
        return;
    }
    const float duration = RewardScaleExplosionDuration * timePauseFactor;
    auto sequence = engine::Tweens::NewSequence();
    sequence->SetTarget(icon);
    sequence->Append(engine::Tweens::Scale(icon->transform(), RewardScaleExplosion, duration)
                         ->SetEase(engine::Ease::OutQuint));
    // Joined rather than appended, so the icon fades while it swells; the callback appended below
    // then waits for both.
    if (auto* image = icon->GetComponent<engine::Image>())
        sequence->Join(engine::Tweens::Fade(*image, 0.0f, duration)->SetEase(engine::Ease::OutQuint));
    if (callback)
        sequence->AppendCallback(std::move(callback));
}

engine::GameObject* RewardsGaugeView::GetRewardIndicatorGameObject(LevelRewardType type) const {
    if (type == LevelRewardType::SILVER)
        return SilverIndicatorGameObject.Get();
    if (type == LevelRewardType::BRONZE)
        return BronzeIndicatorGameObject.Get();
    // GOLD and any type not tested above end up here.
    return GoldIndicatorGameObject.Get();
}

engine::GameObject* RewardsGaugeView::GetRewardGameObject(LevelRewardType type) const {
    if (type == LevelRewardType::SILVER)
        return SilverRewardGameObject.Get();
    if (type == LevelRewardType::BRONZE)
        return BronzeRewardGameObject.Get();
    return GoldRewardGameObject.Get();
}

void RewardsGaugeView::Pause() {
    if (engine::Animator* a = animator.Get())
        a->SetEnabled(false);
}

void RewardsGaugeView::Resume() {
    if (engine::Animator* a = animator.Get())
        a->SetEnabled(true);
}

} // namespace game
