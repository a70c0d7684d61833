#pragma once
// A sound effect the frame plays (the door, the menu buttons). The sound-effect records and their
// pool sit in the rhythm layer, above the frame, which fills this seam at start-up.

namespace game {

class ISoundCue {
public:
    virtual ~ISoundCue() = default;
    virtual void Play() = 0;
};

} // namespace game
