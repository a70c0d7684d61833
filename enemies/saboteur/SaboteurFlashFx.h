#pragma once
// The saboteur's flash: a short flash when a blast wears its armour, and at its defeat a flash that
// fades into a horizontal line swept by two vertical lines running off the screen's sides.
//
// Expects: FlashSprite, HorizontalLineSprite and two VerticalLinesSprites set on the template,
// hidden (alpha 0).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <array>
#include <memory>

namespace engine {
class Sequence;
class SpriteRenderer;
} // namespace engine

namespace game {

class ISaboteurFlashListener;

class SaboteurFlashFx : public engine::Component {
public:
    engine::Handle<engine::SpriteRenderer> FlashSprite;
    engine::Handle<engine::SpriteRenderer> HorizontalLineSprite;
    std::array<engine::Handle<engine::SpriteRenderer>, 2> VerticalLinesSprites{};
    ISaboteurFlashListener* Listener = nullptr;

    void OnDisable() override;
    /// The defeat flash: OnMainFlashGone 0.2 s in.
    void Show();
    /// The armour flash: OnMainFlashAlmostGone 0.1 s in.
    void ShowFlashOnly();
    bool IsPlaying() const;

private:
    std::shared_ptr<engine::Sequence> sequence;
};

} // namespace game
