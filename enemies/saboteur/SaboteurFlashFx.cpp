/*
 * Builds two timed sequences over the flash's sprites and tells the listener when the main flash
 * has faded far enough. Both kinds share one sequence slot, so starting either kills the one
 * before it, and disabling the component kills and drops whatever runs. The callbacks hold handles
 * rather than raw pointers, since a sprite or this component may be gone when they fire.
 */
#include "enemies/saboteur/SaboteurFlashFx.h"

#include "enemies/saboteur/ISaboteurFlashListener.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "frame/cameras/ViewportUtils.h"

namespace game {

void SaboteurFlashFx::OnDisable() {
    if (sequence)
        sequence->Kill(false);
    sequence.reset();
}

bool SaboteurFlashFx::IsPlaying() const {
    return sequence && sequence->IsActive();
}

void SaboteurFlashFx::ShowFlashOnly() {
    engine::SpriteRenderer* flash = FlashSprite.Get();
    if (sequence)
        sequence->Kill(false);
    engine::Handle<SaboteurFlashFx> self(this);
    sequence = engine::Tweens::NewSequence();
    if (flash != nullptr) {
        flash->SetEnabled(true);
        flash->SetColor(flash->color().WithAlpha(1.0f));
        flash->transform().SetLocalScale({0.7f, 0.7f, 1.0f});
        sequence->Append(engine::Tweens::Fade(*flash, 0.0f, 0.2f)->SetEase(engine::Ease::InCubic));
    }
    // Inserted at an absolute 0.1 s, halfway through the 0.2 s fade, so the listener is told while
    // the flash is still fading.
    sequence->InsertCallback(0.1f, [self] {
        if (SaboteurFlashFx* fx = self.Get(); fx != nullptr && fx->Listener != nullptr)
            fx->Listener->OnMainFlashAlmostGone();
    });
    // Without a flash sprite nothing was appended, so an interval takes the fade's 0.2 s and the
    // listener's callback still falls inside the sequence.
    sequence->AppendInterval(flash != nullptr ? 0.0f : 0.2f);
    sequence->AppendCallback([self] {
        if (SaboteurFlashFx* fx = self.Get())
            if (engine::SpriteRenderer* f = fx->FlashSprite.Get())
                f->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    });
}

void SaboteurFlashFx::Show() {
    engine::SpriteRenderer* flash = FlashSprite.Get();
    engine::SpriteRenderer* line = HorizontalLineSprite.Get();
    if (sequence)
        sequence->Kill(false);
    engine::Handle<SaboteurFlashFx> self(this);
    sequence = engine::Tweens::NewSequence();
    if (flash != nullptr) {
        flash->SetEnabled(true);
        flash->SetColor(flash->color().WithAlpha(1.0f));
        sequence->Append(engine::Tweens::Fade(*flash, 0.2f, 0.2f)->SetEase(engine::Ease::InCubic));
    } else {
        // Stands in for the missing fade, so that the callback below comes at 0.2 s with or
        // without a sprite.
        sequence->AppendInterval(0.2f);
    }
    sequence->AppendCallback([self] {
        if (SaboteurFlashFx* fx = self.Get(); fx != nullptr && fx->Listener != nullptr)
            fx->Listener->OnMainFlashGone();
    });
    if (line != nullptr) {
        line->SetEnabled(true);
        sequence->Append(engine::Tweens::Fade(*line, 0.2f, 0.2f));
    } else {
        sequence->AppendInterval(0.2f);
    }
    // Joined to the step just appended, the flash loses its remaining 0.2 alpha from 0.2 s to 0.4
    // s, while the horizontal and vertical lines appear.
    if (flash != nullptr)
        sequence->Join(engine::Tweens::Fade(*flash, 0.0f, 0.2f));
    for (auto& handle : VerticalLinesSprites)
        if (engine::SpriteRenderer* vertical = handle.Get()) {
            vertical->SetEnabled(true);
            sequence->Join(engine::Tweens::Fade(*vertical, 1.0f, 0.1f));
        }
    // Twice the screen's width plus one unit clears the edge from wherever on the screen the flash
    // stands: with a width of 10 and x at 3, the targets are 24 and -18.
    const float reach = ViewportUtils::GetScreenSizeWorldDimensions().x * 2.0f + 1.0f;
    const float x = flash != nullptr ? flash->transform().position().x : transform().position().x;
    bool first = true;
    for (size_t i = 0; i < VerticalLinesSprites.size(); ++i)
        if (engine::SpriteRenderer* vertical = VerticalLinesSprites[i].Get()) {
            auto run = engine::Tweens::MoveX(vertical->transform(), i == 0 ? x + reach : x - reach, 0.25f);
            engine::Handle<engine::SpriteRenderer> off(vertical);
            run->OnComplete([off] {
                if (engine::SpriteRenderer* v = off.Get())
                    v->SetEnabled(false);
            });
            // The first line present opens a new step after the fades and the next one joins it,
            // so the sweep also works with a single line set.
            if (first)
                sequence->Append(run);
            else
                sequence->Join(run);
            first = false;
        }
    if (line != nullptr)
        sequence->Join(engine::Tweens::Fade(*line, 0.1f, 2.0f));
    sequence->AppendInterval(0.1f);
}

} // namespace game
