#pragma once
// Told as soon as the finger touches a FastMenuButton.

namespace game {

class IFastMenuListener {
public:
    virtual ~IFastMenuListener() = default;
    virtual void OnClicked() = 0;
};

} // namespace game
