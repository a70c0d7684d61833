#pragma once
// Controller of the first screens until the real front end stands: it opens the door when the scene
// is ready and, on a tap or a key, closes it and goes to `NextScene`. The back key quits.

#include "frame/scenes/SceneBase.h"

#include <string>

namespace game {

class StandInSceneController : public SceneBase {
public:
    /// Set in the scene.
    std::string NextScene;

    void OnStart() override;
    void OnUpdate() override;
    void OnBackPressed() override;

    bool isLeaving() const { return leaving; }

private:
    bool doorOpen = false;
    bool leaving = false;
};

} // namespace game
