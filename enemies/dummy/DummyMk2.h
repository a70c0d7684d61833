#pragma once
// Version Mk2 of the dummy: two tickles at random angles, the second 0.2 s after the first.

#include "enemies/dummy/AbstractDummy.h"

namespace game {

class DummyMk2 : public AbstractDummy {
public:
    void OnCreate() override;

protected:
    void StartTickling() override;
};

} // namespace game
