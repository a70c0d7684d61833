#pragma once
// The two moments of the saboteur's flash.

namespace game {

class ISaboteurFlashListener {
public:
    virtual ~ISaboteurFlashListener() = default;
    /// 0.1 s into the armour flash.
    virtual void OnMainFlashAlmostGone() = 0;
    /// 0.2 s into the defeat flash.
    virtual void OnMainFlashGone() = 0;
};

} // namespace game
