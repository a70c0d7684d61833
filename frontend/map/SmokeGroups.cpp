#include "frontend/map/SmokeGroups.h"

#include "engine/core/Random.h"
#include "frontend/map/HardModeMapSmokeFx.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace game {

void SmokeGroups::ShowAllBut(const Group& group, int left) {
    const int n = static_cast<int>(group.size());
    std::vector<int> order(group.size());
    std::iota(order.begin(), order.end(), 0);
    // The first `left` places of a partial shuffle are the ones left out: each drawn among those
    // not drawn yet, so the draw always ends.
    const int out = std::min(left, n);
    for (int k = 0; k < out; ++k)
        std::swap(order[static_cast<size_t>(k)],
                  order[static_cast<size_t>(engine::Random::Instance().Range(k, n))]);
    for (int k = 0; k < n; ++k)
        if (HardModeMapSmokeFx* smoke = group[static_cast<size_t>(order[static_cast<size_t>(k)])].Get()) {
            if (k < out)
                smoke->Hide();
            else
                smoke->Show();
        }
}

void SmokeGroups::HideAll(const Group& group) {
    for (const auto& handle : group)
        if (HardModeMapSmokeFx* smoke = handle.Get())
            smoke->Hide();
}

} // namespace game
