#pragma once
// Told when the level camera starts a move (the playable manager, the parallax decor) and when the
// ride down to the ground ends.

#include "engine/tween/Ease.h"

namespace game {

class ILevelCameraListener {
public:
    virtual ~ILevelCameraListener() = default;
    /// `cameraMoveYDiff`: world units the camera will move up (negative: down); `cameraTargetTopPosition`:
    /// the world y of the top of the view once there; the move lasts `moveDuration` seconds with `ease`.
    virtual void OnCameraMoving(float cameraMoveYDiff, float cameraTargetTopPosition, float moveDuration,
                                engine::Ease ease) = 0;
    virtual void OnCameraEndMoving() = 0;
};

} // namespace game
