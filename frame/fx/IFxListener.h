#pragma once
// Told when an effect has ended (hidden or killed).

namespace game {

class AbstractFx;

class IFxListener {
public:
    virtual ~IFxListener() = default;
    virtual void OnFxEnded(AbstractFx* fx) = 0;
};

} // namespace game
