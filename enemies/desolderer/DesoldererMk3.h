#pragma once
// Version Mk3 of the desolderer: three shield layers and its own death burst.

#include "enemies/desolderer/AbstractDesolderer.h"

namespace game {

class DesoldererMk3 : public AbstractDesolderer {
public:
    void OnCreate() override;
};

} // namespace game
