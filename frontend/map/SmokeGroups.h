#pragma once
// The hard campaign's smokes come in groups of which a few, drawn at random, stay away each time
// the group shows, so the dressing never looks the same twice.

#include "engine/core/Handle.h"

#include <vector>

namespace game {

class HardModeMapSmokeFx;

class SmokeGroups {
public:
    using Group = std::vector<engine::Handle<HardModeMapSmokeFx>>;

    /// Shows every smoke of the group but `left` different ones drawn at random, which are hidden;
    /// a group of `left` smokes or fewer shows none.
    static void ShowAllBut(const Group& group, int left);
    static void HideAll(const Group& group);
};

} // namespace game
