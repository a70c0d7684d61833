#pragma once
// Renders a score to interleaved float samples at the score's rate and channel count.

#include "Score.h"

#include <vector>

namespace synth {

std::vector<float> Render(const Score& score);

} // namespace synth
