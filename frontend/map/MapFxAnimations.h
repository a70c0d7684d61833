#pragma once
// The animator states of the map's hard-campaign effects, shared by every copy: a lightning flash
// on an interface image (its alpha), which raises the end event that hides the effect, and the two
// looping billows of a smoke, chosen by the "randomIndex" parameter.

#include "engine/anim/AnimatorDefinition.h"

#include <memory>

namespace game {

class MapFxAnimations {
public:
    static constexpr const char* IDLE = "Idle";
    /// Seconds of a lightning flash: up in FLASH_RISE, then fading out.
    static constexpr float FLASH_DURATION = 1.2f;
    static constexpr float FLASH_RISE = 0.15f;
    /// Seconds of one billow of each smoke state.
    static constexpr float BILLOW_1 = 3.0f;
    static constexpr float BILLOW_2 = 4.0f;

    /// "Idle" and the flash `state`, whose image alpha goes up to `peak` and back to 0.
    static std::shared_ptr<const engine::AnimatorDefinition> Lightning(const char* state, float peak);
    /// "Idle" and the two smoke states, with the "randomIndex" parameter.
    static std::shared_ptr<const engine::AnimatorDefinition> Smoke();
    /// The flash's share of its peak `seconds` into it.
    static float FlashLevel(float seconds);
};

} // namespace game
