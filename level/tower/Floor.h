#pragma once
// One floor of the tower (the "Floor" template): it shows its sprite, places itself on the floors
// below from the sprite's size and the description's offsets, and plays its celebration (a centre
// flash, then confetti left and, 0.2 s later, right). The level camera follows its centre.
//
// Placement, with w x h the sprite's size in pixels at 100 pixels per unit and V, H the offsets:
// x moves by H / ppu / 2, y by bottom - V / ppu + h / ppu / 2; the height is (h - V) / ppu, so a
// floor overlaps the one below by V pixels.

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec2.h"
#include "frame/cameras/AbstractTargetToFollow.h"
#include "frame/fx/IIntermediateTriggerFxListener.h"
#include "frame/records/FloorDescription.h"

#include <optional>
#include <string>

namespace engine {
class GameObject;
class SpriteRenderer;
} // namespace engine

namespace game {

class ConfettisFx;
class FlashFx;

class Floor : public AbstractTargetToFollow, public IIntermediateTriggerFxListener {
public:
    static constexpr float PIXELS_PER_UNIT = 100.0f;
    /// Seconds between the left and the right confetti.
    static constexpr float RIGHT_CONFETTIS_DELAY = 0.2f;

    /// In the template.
    engine::GameObject* LeftConfettisFxGameObject = nullptr;
    engine::GameObject* RightConfettisFxGameObject = nullptr;
    engine::GameObject* CenterFlashFxGameObject = nullptr;

    /// World units, without the overlap with the floor below.
    float Height() const { return height; }
    void SetHeight(float value) { height = value; }

    /// Shows the description's sprite, raises the sorting order by floorNumber and places the floor
    /// with its bottom at floorBottomPosition above where it was instantiated.
    void Init(const FloorDescription& description, float floorBottomPosition, int floorNumber);
    /// The description's number.
    int GetNumber() const { return floorDescription.Number; }
    const FloorDescription& GetFloorDescription() const { return floorDescription; }
    /// The centre flash, then the confetti.
    void ShowConfettis();

    engine::SpriteRenderer* GetSpriteRenderer() const;
    /// The sprite's own size in pixels, none when it cannot be found. Asks the renderer when there is
    /// one, else reads the SVG's size.
    static std::optional<engine::Vec2> SpritePixelSize(const std::string& spritePath);

    void OnCreate() override;
    void OnDestroy() override;
    void OnFxEnded(AbstractFx* fx) override;
    void OnFxFirstTriggerReached(AbstractFx* fx) override;

private:
    void FindEffects();
    engine::Routine ShowRightConfettisLater();

    float height = 0.0f;
    FloorDescription floorDescription;
    engine::Handle<ConfettisFx> leftConfettisFx;
    engine::Handle<ConfettisFx> rightConfettisFx;
    engine::Handle<FlashFx> centerFlashFx;
    bool effectsFound = false;
};

} // namespace game
