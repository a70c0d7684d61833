#pragma once
// The saboteur's weak point: shown during its idle waits as a button to tap or a line to swipe,
// tinted a step weaker with each hit, and between waits a closed hatch whose sprite shows how much
// of its life is gone.
//
// Expects: a SpriteRenderer on its object (the frame) and PointSpriteGameObject, a child with the
// point's SpriteRenderer. Sprites come through the asset loader by key.

#include "enemies/records/saboteur/WeakPointType.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"

#include <array>
#include <string>

namespace engine {
class SpriteRenderer;
}

namespace game {

class SaboteurWeakness : public engine::Component {
public:
    static constexpr const char* TAG = "SaboteurWeakness";
    static constexpr const char* PATH = "Saboteur/Weaknesses/GP_saboteur";
    static constexpr const char* SPRITE_CLOSED = "_close_00";
    static constexpr const char* SPRITE_TAP = "_button";
    static constexpr const char* SPRITE_SWIPE = "_lign";
    static constexpr std::array<engine::Color, 3> colors{
        {{114.0f / 255.0f, 246.0f / 255.0f, 1.0f, 1.0f},
         {1.0f, 220.0f / 255.0f, 104.0f / 255.0f, 1.0f},
         {239.0f / 255.0f, 54.0f / 255.0f, 40.0f / 255.0f, 1.0f}}};

    engine::Handle<engine::GameObject> PointSpriteGameObject;

    engine::Vec2 Direction{};
    WeakPointType CurrentType = WeakPointType::TAP;
    bool IsShown = false;

    void OnCreate() override;

    void Init(int version, int colorsCount);
    void Show(WeakPointType type);
    void Hide();
    void Remove();
    void ShowWeakerColor();
    void EnableWeakness();
    bool IsTappable() const { return CurrentType == WeakPointType::TAP; }
    /// 0 to 3 from the share of life lost; -1 once it is all gone.
    int GetClosedSuffix() const;

    int CurrentColorIndex() const { return currentColorIndex; }
    int MkVersion() const { return mkVersion; }
    /// The point sprite's key now (empty when cleared) and its tint.
    std::string PointSpriteKey() const;
    engine::Color PointColor() const;

private:
    void ApplyCurrentColor();
    engine::SpriteRenderer* Point() const;
    void LoadPoint(const std::string& key, bool tinted);

    engine::Handle<engine::SpriteRenderer> mainSprite;
    engine::Handle<engine::SpriteRenderer> pointSprite;
    float initialScale = 0.0f;
    bool scaleNoted = false;
    int currentColorIndex = 0;
    int colorsCount = 0;
    int mkVersion = 1;
};

} // namespace game
