#pragma once
// Version Mk3 of the dummy: a Mk2 that tickles once, like Mk1, when its worker stands exactly one
// unit higher.

#include "enemies/dummy/DummyMk2.h"

namespace game {

class DummyMk3 : public DummyMk2 {
public:
    void OnCreate() override;

protected:
    void StartTickling() override;
};

} // namespace game
