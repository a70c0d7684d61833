#pragma once
// Version Mk1 of the dummy: one tickle, at once, halfway to its worker.

#include "enemies/dummy/AbstractDummy.h"

namespace game {

class DummyMk1 : public AbstractDummy {
public:
    void OnCreate() override;

protected:
    void StartTickling() override;
};

} // namespace game
