#pragma once
// Version Mk1 of the thief: its own template, block and kill sound.

#include "enemies/thief/AbstractThief.h"

namespace game {

class ThiefMk1 : public AbstractThief {
public:
    static constexpr const char* KILL_SOUND = "FX/Scripted/ThiefDeath";
    void OnCreate() override;
};

} // namespace game
