#pragma once
// The plain saboteur, version 2.

#include "enemies/saboteur/AbstractSaboteur.h"

namespace game {

class SaboteurMk2 : public AbstractSaboteur {
public:
    std::string TAG() const override { return "SaboteurMk2"; }
};

} // namespace game
