#pragma once
// Version Mk1 of the desolderer: one shield layer and its own death burst.

#include "enemies/desolderer/AbstractDesolderer.h"

namespace game {

class DesoldererMk1 : public AbstractDesolderer {
public:
    void OnCreate() override;
};

} // namespace game
