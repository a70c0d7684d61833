#pragma once
// Version Mk3 of the thief: its own template, block and kill sound.

#include "enemies/thief/AbstractThief.h"

namespace game {

class ThiefMk3 : public AbstractThief {
public:
    static constexpr const char* KILL_SOUND = "FX/Scripted/ThiefDeathMk2";
    void OnCreate() override;
};

} // namespace game
