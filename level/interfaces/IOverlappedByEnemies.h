#pragma once
// A part of the heads-up display that reacts while enemies fly over it. Enemies find it on the
// part's "UI" trigger and tell it as each one comes in and goes out.

namespace game {

class IOverlappedByEnemies {
public:
    virtual ~IOverlappedByEnemies() = default;
    virtual void AddOverlappingEnemy() = 0;
    virtual void RemoveOverlappingEnemy() = 0;
};

} // namespace game
