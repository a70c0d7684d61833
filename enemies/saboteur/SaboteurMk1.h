#pragma once
// The plain saboteur, version 1.

#include "enemies/saboteur/AbstractSaboteur.h"

namespace game {

class SaboteurMk1 : public AbstractSaboteur {
public:
    std::string TAG() const override { return "SaboteurMk1"; }
};

} // namespace game
