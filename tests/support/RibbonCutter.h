#pragma once
// A scripted player for the won-level ceremony: once the banner is up and waiting for the cut, it
// swipes once across the ribbon where the running scene shows it, as a player would.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/ui/RectTransform.h"
#include "level/celebration/LevelCelebrationManager.h"

namespace game::testing {

class RibbonCutter {
public:
    /// Call once a frame; does nothing before the banner waits, and swipes only once.
    void Step(LevelCelebrationManager* celebration) {
        auto* input = engine::Engine::Current().GetSystem<engine::InputSystem>();
        auto* script =
            input != nullptr ? dynamic_cast<engine::ScriptedInputSource*>(input->source()) : nullptr;
        if (swiped || celebration == nullptr || script == nullptr || !celebration->IsWaitingForTheCut())
            return;
        engine::GameObject* fabric = celebration->InterfaceWonLevelBannerFabricGameObject.Get();
        auto* rect = fabric != nullptr ? fabric->GetComponent<engine::RectTransform>() : nullptr;
        if (rect == nullptr)
            return;
        const engine::Rect screen = rect->GetScreenRect();
        using Script = engine::ScriptedInputSource;
        const float y = screen.center().y;
        script->Swipe(Script::When::AtFrame(engine::Engine::Current().FrameCount() + 1),
                      Script::Point::Pixels(screen.x - 80.0f, y),
                      Script::Point::Pixels(screen.x + screen.width + 80.0f, y), Script::Hold::Seconds(0.15));
        swiped = true;
    }

    bool swiped = false;
};

} // namespace game::testing
