#include "enemies/saboteur/SaboteurSmokes.h"

#include "enemies/effects/EnemySmokeFx.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <utility>

namespace game {

void SaboteurSmokes::OnEnable() {
    // A partial shuffle: distinct smokes in a bounded number of draws, however few there are.
    const int count = static_cast<int>(enemySmokeEffects.size());
    deck.resize(enemySmokeEffects.size());
    for (int i = 0; i < count; ++i)
        deck[static_cast<size_t>(i)] = i;
    const int shown = std::min(SHOWN_COUNT, count);
    engine::Random& random = engine::Random::Instance();
    drawn.clear();
    for (int i = 0; i < shown; ++i) {
        std::swap(deck[static_cast<size_t>(i)], deck[static_cast<size_t>(random.Range(i, count))]);
        drawn.push_back(deck[static_cast<size_t>(i)]);
    }
    for (int i = 0; i < shown; ++i)
        StartRoutine(FadeInAfter(drawn[static_cast<size_t>(i)], FADE_IN_DELAYS[static_cast<size_t>(i)]));
}

void SaboteurSmokes::OnDisable() {
    StopAllRoutines();
    for (const engine::Handle<EnemySmokeFx>& handle : enemySmokeEffects) {
        // Back to clear, so the next electrocution fades in from nothing.
        if (EnemySmokeFx* smoke = handle.Get())
            smoke->HideClear();
    }
}

engine::Routine SaboteurSmokes::FadeInAfter(int index, float delay) {
    co_await engine::WaitForSeconds{delay};
    if (EnemySmokeFx* smoke = enemySmokeEffects[static_cast<size_t>(index)].Get())
        smoke->FadeIn();
}

} // namespace game
