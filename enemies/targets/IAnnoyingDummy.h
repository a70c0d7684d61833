#pragma once
// What a dummy target needs to know of a dummy beside it: whether it has reached the target and is
// tickling it. The dummy kind implements it beside its enemy base, so the targets need no enemy header.

namespace game {

class IAnnoyingDummy {
public:
    virtual ~IAnnoyingDummy() = default;
    /// True while the dummy stands beside its target and tickles it.
    virtual bool HasReachedTarget() const = 0;
};

} // namespace game
