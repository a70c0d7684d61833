#pragma once
// Version Mk2 of the desolderer: two shield layers and its own death burst.

#include "enemies/desolderer/AbstractDesolderer.h"

namespace game {

class DesoldererMk2 : public AbstractDesolderer {
public:
    void OnCreate() override;
};

} // namespace game
