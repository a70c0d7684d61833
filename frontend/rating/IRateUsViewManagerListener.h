#pragma once
// Told when the rating popup has closed (the map's level selector).

namespace game {

class IRateUsViewManagerListener {
public:
    virtual ~IRateUsViewManagerListener() = default;
    virtual void OnRateUsViewClosed() = 0;
};

} // namespace game
