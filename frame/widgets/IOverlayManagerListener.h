#pragma once
// Told when the full-screen overlay behind a popup is tapped.

namespace game {

class IOverlayManagerListener {
public:
    virtual ~IOverlayManagerListener() = default;
    virtual void OnOverlayClicked() = 0;
};

} // namespace game
