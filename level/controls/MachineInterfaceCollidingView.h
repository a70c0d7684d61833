#pragma once
// A part of the machine frame that enemies may pass behind: it fades to half opacity while at least
// one enemy overlaps it, and back when the last has left.
//
// Scene set-up: on the frame part's object (tag "UI", with an InterfaceTrigger that enemies meet);
// its child images and texts fade.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/interfaces/IOverlappedByEnemies.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
class Text;
class Tween;
} // namespace engine

namespace game {

class MachineInterfaceCollidingView : public engine::Component, public IOverlappedByEnemies {
public:
    static constexpr float OVERLAPPED_ALPHA = 0.5f;
    /// Seconds of a fade down and of a fade back up.
    static constexpr float FADE_DOWN_DURATION = 0.1f;
    static constexpr float FADE_UP_DURATION = 0.2f;

    void OnCreate() override;

    void AddOverlappingEnemy() override;
    /// More removals than additions leave the count at 0.
    void RemoveOverlappingEnemy() override;
    void SetAlpha(float alpha);

    int overlappingEnemiesCount() const { return overlappingEnemiesCount_; }

private:
    std::vector<engine::Handle<engine::Image>> images;
    std::vector<engine::Handle<engine::Text>> texts;
    std::vector<std::shared_ptr<engine::Tween>> alphaTweens;
    int overlappingEnemiesCount_ = 0;
};

} // namespace game
