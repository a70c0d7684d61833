/*
 * Drives two sprite renderers, a frame on the own object and a point on a child, from one hit
 * counter and its total. Show puts up the tinted tap or swipe sprite, ShowWeakerColor repaints it
 * and advances the counter, and Hide turns the same counter into a hatch sprite. Init has to come
 * first, as it sets the total, the version and the counter that the others read. Remove switches
 * both renderers off until EnableWeakness, which Show calls, turns them on again.
 */
#include "enemies/saboteur/SaboteurWeakness.h"

#include "engine/render/SpriteRenderer.h"

namespace game {

void SaboteurWeakness::OnCreate() {
    mainSprite = GetComponent<engine::SpriteRenderer>();
    if (engine::GameObject* point = PointSpriteGameObject.Get())
        pointSprite = point->GetComponent<engine::SpriteRenderer>();
}

engine::SpriteRenderer* SaboteurWeakness::Point() const {
    return pointSprite.Get();
}

// Version 0 counts as 1, so the hatch key has a usable number. The three fields are set before
// Hide because Hide builds its sprite key from them.
void SaboteurWeakness::Init(int version, int count) {
    colorsCount = count;
    mkVersion = version == 0 ? 1 : version;
    currentColorIndex = 0;
    Hide();
}

// The scale is noted at the first call only, and later calls put it back, so a change of size
// between two waits does not carry over.
void SaboteurWeakness::Show(WeakPointType type) {
    if (!scaleNoted) {
        initialScale = transform().localScale().x;
        scaleNoted = true;
    }
    IsShown = true;
    CurrentType = type;
    EnableWeakness();
    Direction = WeakPointDirection(type);
    transform().SetLocalScale({initialScale, initialScale, 1.0f});
    if (engine::GameObject* point = PointSpriteGameObject.Get())
        point->transform().SetLocalEulerAngles({0.0f, 0.0f, WeakPointRotation(type)});
    LoadPoint(std::string(PATH) + (type == WeakPointType::TAP ? SPRITE_TAP : SPRITE_SWIPE), true);
}

void SaboteurWeakness::LoadPoint(const std::string& key, bool tinted) {
    engine::SpriteRenderer* point = Point();
    if (point == nullptr)
        return;
    // Sprites are resources drawn when shown: the key is the sprite at once.
    point->SetSprite(key);
    if (tinted)
        ApplyCurrentColor();
    else
        point->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
}

// The turn given for a swipe direction is undone, since the hatch is drawn upright and untinted.
// With version 2 and one hit of three, the key ends in "_MK2_close_001".
void SaboteurWeakness::Hide() {
    IsShown = false;
    if (engine::GameObject* point = PointSpriteGameObject.Get())
        point->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    const int c = GetClosedSuffix();
    if (c < 0) {
        if (engine::SpriteRenderer* point = Point())
            point->SetSprite("");
        return;
    }
    LoadPoint(std::string(PATH) + "_MK" + std::to_string(mkVersion) + SPRITE_CLOSED + std::to_string(c),
              false);
}

// Integer percentage of the counter, sorted into bands. With a count of 10, index 0 gives 0, index
// 3 (30) gives 1, index 5 (50) gives 2, index 7 (70) gives 3 and index 10 gives -1. A count of 0
// reads as no life lost, which also avoids the division.
int SaboteurWeakness::GetClosedSuffix() const {
    const int p = colorsCount == 0 ? 0 : currentColorIndex * 100 / colorsCount;
    if (p >= 100)
        return -1;
    if (p > 66)
        return 3;
    if (p > 33)
        return 2;
    return p > 0 ? 1 : 0;
}

void SaboteurWeakness::ApplyCurrentColor() {
    // Past the last step the tint stays as it is. This also stops a count of 0 before the division
    // below.
    if (currentColorIndex >= colorsCount)
        return;
    engine::SpriteRenderer* point = Point();
    if (point == nullptr)
        return;
    const int i = currentColorIndex;
    const int n = colorsCount;
    const bool firstHalf = static_cast<float>(n) * 0.5f > static_cast<float>(i);
    const engine::Color from = firstHalf ? colors[0] : colors[1];
    const engine::Color to = firstHalf ? colors[1] : colors[2];
    // The share is taken over the whole count in both halves. With n = 4, steps 0 and 1 blend the
    // first pair of colours at 0.25 and 0.5, steps 2 and 3 the second pair at 0.75 and 1, so the
    // last step lands exactly on the third colour.
    const float t = static_cast<float>(i + 1) / static_cast<float>(n);
    point->SetColor(
        {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t, 1.0f});
}

// Paints with the index as it was before this call; the advanced index shows at the next Show,
// Hide or call.
void SaboteurWeakness::ShowWeakerColor() {
    ApplyCurrentColor();
    ++currentColorIndex;
}

void SaboteurWeakness::Remove() {
    IsShown = false;
    if (engine::SpriteRenderer* main = mainSprite.Get())
        main->SetEnabled(false);
    if (engine::SpriteRenderer* point = Point())
        point->SetEnabled(false);
}

void SaboteurWeakness::EnableWeakness() {
    if (engine::SpriteRenderer* main = mainSprite.Get())
        main->SetEnabled(true);
    if (engine::SpriteRenderer* point = Point())
        point->SetEnabled(true);
}

std::string SaboteurWeakness::PointSpriteKey() const {
    const engine::SpriteRenderer* point = pointSprite.Get();
    return point != nullptr ? point->sprite() : "";
}

engine::Color SaboteurWeakness::PointColor() const {
    const engine::SpriteRenderer* point = pointSprite.Get();
    return point != nullptr ? point->color() : engine::Color{};
}

} // namespace game
