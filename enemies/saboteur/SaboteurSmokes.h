#pragma once
// The smokes over an electrocuted saboteur: enabling the component picks up to four different
// smokes at random and fades them in one after another; disabling it hides every smoke.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <array>
#include <vector>

namespace game {

class EnemySmokeFx;

class SaboteurSmokes : public engine::Component {
public:
    static constexpr int SHOWN_COUNT = 4;
    /// Seconds after enabling at which the first, second, third and fourth smoke drawn fade in.
    static constexpr std::array<float, SHOWN_COUNT> FADE_IN_DELAYS = {0.8f, 0.7f, 0.5f, 0.17f};

    /// Set on the template.
    std::vector<engine::Handle<EnemySmokeFx>> enemySmokeEffects;

    void OnEnable() override;
    void OnDisable() override;

    /// Indices into enemySmokeEffects of the smokes drawn at the last enabling, in drawing order.
    const std::vector<int>& Drawn() const { return drawn; }

private:
    engine::Routine FadeInAfter(int index, float delay);

    std::vector<int> deck;
    std::vector<int> drawn;
};

} // namespace game
