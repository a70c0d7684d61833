#pragma once
// The number of timeline orders of one kind and version not yet turned into an enemy; each kind
// manager owns its own and counts it down (so a count may go below zero for enemies ordered outside
// the timeline).

namespace game {

class ExpectedEnemiesInventory {
public:
    int ExpectedMk1 = 0;
    int ExpectedMk2 = 0;
    int ExpectedMk3 = 0;
};

} // namespace game
