/*
 * Counts the shown score up to a target across updates. A smooth SetScore just stores the target
 * and restarts the timer, and OnUpdate then works out and reports the value to show. A direct one
 * ends a count under way and shows the score at once.
 */
#include "level/controls/MachineScoreView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "frame/core/Formatter.h"
#include "level/controls/IMachineScoreViewListener.h"

#include <algorithm>

namespace game {

void MachineScoreView::OnCreate() {
    scoreText_ = GetComponentInChildren<engine::Text>(true);
}

void MachineScoreView::SetScore(int newScore, bool smoothly) {
    SetScore(newScore, smoothly, DefaultScoreIncreaseDuration);
}

void MachineScoreView::SetScore(int newScore, bool smoothly, float duration) {
    targetScore = newScore;
    if (!smoothly) {
        // This path reports OnScoreUpdated but not OnTargetScoreReached.
        smoothlySetScore = false;
        previousScore = newScore;
        SetScore(newScore);
        return;
    }
    // Counts from the last reached score, not from the value shown mid-count.
    smoothlySetScore = true;
    timer = 0.0f;
    scoreIncreaseDuration = duration;
}

void MachineScoreView::SetScore(int newScore) {
    score = newScore;
    if (engine::Text* text = scoreText_.Get())
        text->SetText(Formatter::FormatScore(score));
    if (listener != nullptr)
        listener->OnScoreUpdated(score);
}

void MachineScoreView::OnUpdate() {
    if (!smoothlySetScore)
        return;
    // The cap lets the share below end at exactly 1, however long the last frame was.
    timer = std::min(timer + engine::Time::deltaTime(), scoreIncreaseDuration);
    int shown = targetScore;
    // From 100 to 300 over 1 s, 0.25 s shows 150. A lower or equal target, or a duration of 0,
    // keeps the target itself.
    if (targetScore > previousScore && scoreIncreaseDuration > 0.0f)
        shown = previousScore + static_cast<int>(timer / scoreIncreaseDuration *
                                                 static_cast<float>(targetScore - previousScore));
    // The text already shows an unchanged value: only the listener hears of this frame.
    if (shown != score)
        SetScore(shown);
    else if (listener != nullptr)
        listener->OnScoreUpdated(score);
    if (shown == targetScore) {
        previousScore = targetScore;
        // Cleared before the listener is told, so that a new smooth count it starts from there
        // isn't cancelled.
        smoothlySetScore = false;
        if (listener != nullptr)
            listener->OnTargetScoreReached(targetScore);
    }
}

} // namespace game
