#include "enemies/sniffer/SnifferMk3.h"

#include "enemies/sniffer/SnifferSwipeArrow.h"

namespace game {

void SnifferMk3::OnEnable() {
    SnifferMk2::OnEnable();
    // Each life turns its arrow on its own fourth beat.
    beatCount = 0;
}

void SnifferMk3::OnBeat() {
    const int n = beatCount;
    ++beatCount;
    if (n % 4 == 3)
        if (SnifferSwipeArrow* arrow = Arrow.Get())
            arrow->ChangeRotation();
}

} // namespace game
