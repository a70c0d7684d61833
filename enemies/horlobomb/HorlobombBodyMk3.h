#pragma once
// The Mk3 body: no digits at all, only joke images, a new one on every other second.

#include "enemies/horlobomb/HorlobombBodyMk2.h"

namespace game {

class HorlobombBodyMk3 : public HorlobombBodyMk2 {
protected:
    void OnCountdownStarted() override;
    bool ShowsDigits() const override { return false; }
    void HandleElapsedSecond(float remaining) override;
    void ChangeText() override {}
    void HandleWrongTextTimeout() override {}
};

} // namespace game
