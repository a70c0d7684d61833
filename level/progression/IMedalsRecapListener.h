#pragma once
// Told each time the recap reveals a medal.

namespace game {

class IMedalsRecapListener {
public:
    virtual ~IMedalsRecapListener() = default;
    virtual void OnMedalShown() = 0;
};

} // namespace game
