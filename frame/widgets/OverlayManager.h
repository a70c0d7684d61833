#pragma once
// A full-screen image behind popups that catches the taps meant for nothing else, and can flash.
// Its object also carries the interface image and a FastMenuButton; the overlay is active while
// the component is enabled.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "frame/widgets/FastMenuButton.h"
#include "frame/widgets/IFastMenuListener.h"

#include <memory>
#include <optional>

namespace engine {
class Sequence;
} // namespace engine

namespace game {

class IOverlayManagerListener;

class OverlayManager : public engine::Component, public IFastMenuListener {
public:
    static constexpr float FLASH_IN_DURATION = 0.0f;
    static constexpr float FLASH_OUT_DURATION = 0.1f;

    IOverlayManagerListener* Listener = nullptr;
    /// The colour a flash shows, set in the scene; none flashes the image's own colour. A dimming
    /// overlay (a dark image) flashes light, so that a flash never darkens the screen.
    std::optional<engine::Color> FlashColor;

    /// Shows the image and takes the button's taps.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// From the button: tells the listener while the image shows.
    void OnClicked() override;
    /// Full alpha at once (in FlashColor when set), then out in 0.1 s; then the colour and alpha it
    /// had, and the overlay switched off.
    void ShowFlash();
    void DivideAlpha();
    void DoubleAlpha();

    engine::Image* image() const { return image_.Get(); }
    FastMenuButton* button() const { return button_.Get(); }

private:
    void FindParts();
    void MultiplyAlpha(float factor);

    engine::Handle<engine::Image> image_;
    engine::Handle<FastMenuButton> button_;
    std::shared_ptr<engine::Sequence> flash;
};

} // namespace game
