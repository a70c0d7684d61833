#pragma once
// What the hearts view reports to the rating popup.

namespace game {

class IHeartsViewManagerListener {
public:
    virtual ~IHeartsViewManagerListener() = default;
    virtual void OnFewHeartsGiven(int heartsCount) = 0;
    virtual void OnManyHeartsGiven() = 0;
    virtual void OnRateCancelled() = 0;
};

} // namespace game
