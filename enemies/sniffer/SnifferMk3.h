#pragma once
// Version Mk3 of the sniffer: a Mk2 whose arrow turns a quarter on every fourth beat it receives.

#include "enemies/sniffer/SnifferMk2.h"

namespace game {

class SnifferMk3 : public SnifferMk2 {
public:
    void OnEnable() override;
    void OnBeat() override;

    int BeatCount() const { return beatCount; }

private:
    int beatCount = 0;
};

} // namespace game
