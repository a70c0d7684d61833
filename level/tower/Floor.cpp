/*
 * Places one tower floor from its sprite's pixel size and plays its celebration. Init gets the
 * size from the renderer's textures, or from the PNG or SVG file itself when there is no renderer,
 * and turns it into the floor's position, height and follow target. ShowConfettis starts the
 * flash, whose first trigger calls back to show the left confetti and start the routine for the
 * right. The effect components are looked up once, by whichever of OnCreate and ShowConfettis runs
 * first.
 */
#include "level/tower/Floor.h"

#include "enemies/effects/FlashFx.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "level/tower/ConfettisFx.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>

namespace game {

namespace {

constexpr const char* TAG = "Floor";

// The value of a numeric attribute of the root <svg> element ("640", "640px"); none when absent.
std::optional<float> SvgAttribute(const std::string& root, const std::string& name) {
    size_t at = 0;
    while ((at = root.find(name, at)) != std::string::npos) {
        // The name must follow white space, or a search for "width" would accept the end of
        // "stroke-width".
        const bool startsWord = at == 0 || std::isspace(static_cast<unsigned char>(root[at - 1]));
        size_t eq = at + name.size();
        while (eq < root.size() && std::isspace(static_cast<unsigned char>(root[eq])))
            ++eq;
        if (startsWord && eq < root.size() && root[eq] == '=') {
            size_t quote = root.find_first_of("\"'", eq);
            if (quote == std::string::npos)
                return std::nullopt;
            const char* begin = root.c_str() + quote + 1;
            char* end = nullptr;
            float value = std::strtof(begin, &end);
            // When the value has no leading number, as in "auto", strtof leaves end at begin and
            // the attribute counts as absent.
            if (end == begin)
                return std::nullopt;
            return value;
        }
        // Steps past the rejected match, since searching again from the same place would find it
        // for ever.
        at += name.size();
    }
    return std::nullopt;
}

std::optional<engine::Vec2> SvgSize(const std::string& text) {
    size_t open = text.find("<svg");
    if (open == std::string::npos)
        return std::nullopt;
    size_t close = text.find('>', open);
    if (close == std::string::npos)
        return std::nullopt;
    // Keeps only the opening tag, so the width or height of a shape inside the drawing is never
    // taken for the picture's size.
    const std::string root = text.substr(open, close - open);
    auto width = SvgAttribute(root, "width");
    auto height = SvgAttribute(root, "height");
    if (width && height && *width > 0.0f && *height > 0.0f)
        return engine::Vec2{*width, *height};
    // No explicit size: the view box's.
    size_t box = root.find("viewBox");
    if (box == std::string::npos)
        return std::nullopt;
    size_t quote = root.find_first_of("\"'", box);
    if (quote == std::string::npos)
        return std::nullopt;
    const char* p = root.c_str() + quote + 1;
    float values[4] = {};
    // The view box holds min x, min y, width and height, so "0 0 640 480" gives 640 by 480. Fewer
    // than four numbers give no size.
    for (float& v : values) {
        char* end = nullptr;
        v = std::strtof(p, &end);
        if (end == p)
            return std::nullopt;
        p = end;
        // Commas and white space both separate the numbers. The string's closing null is neither,
        // so the loop cannot run past the end.
        while (*p == ',' || std::isspace(static_cast<unsigned char>(*p)))
            ++p;
    }
    if (values[2] <= 0.0f || values[3] <= 0.0f)
        return std::nullopt;
    return engine::Vec2{values[2], values[3]};
}

std::optional<engine::Vec2> PngSize(const std::string& bytes) {
    // Signature (8), chunk length (4), "IHDR" (4), then width and height, big-endian.
    if (bytes.size() < 24 || bytes.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    auto read = [&](size_t at) {
        uint32_t v = 0;
        // The bytes 00 00 02 80 give 2 * 256 + 128 = 640. The cast to unsigned char matters: where
        // char is signed, 0x80 would be extended to a negative number and spoil the higher bits.
        for (size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return static_cast<float>(v);
    };
    return engine::Vec2{read(16), read(20)};
}

} // namespace

std::optional<engine::Vec2> Floor::SpritePixelSize(const std::string& spritePath) {
    if (spritePath.empty())
        return std::nullopt;
    if (engine::Renderer* renderer = engine::Renderer::Instance())
        return renderer->textures().NaturalSize(spritePath);
    // Without a renderer (tools, plain tests) the file says its own size.
    auto file = engine::Resources::ResolveSprite(spritePath);
    if (!file)
        return std::nullopt;
    auto bytes = engine::Resources::ReadFile(*file);
    if (!bytes)
        return std::nullopt;
    // Any other extension is read as SVG text, which gives no size when it holds no "<svg" tag.
    if (file->extension() == ".png")
        return PngSize(*bytes);
    return SvgSize(*bytes);
}

engine::SpriteRenderer* Floor::GetSpriteRenderer() const {
    return GetComponent<engine::SpriteRenderer>();
}

void Floor::OnCreate() {
    FindEffects();
}

void Floor::OnDestroy() {
    // The effects may outlive this component by a moment in the same destroy pass.
    if (FlashFx* flash = centerFlashFx.Get(); flash != nullptr && flash->Listener == this)
        flash->Listener = nullptr;
}

void Floor::FindEffects() {
    if (effectsFound)
        return;
    // Set before the lookups and whatever they find, so effect objects linked after the first call
    // are not picked up.
    effectsFound = true;
    if (LeftConfettisFxGameObject != nullptr)
        leftConfettisFx = LeftConfettisFxGameObject->GetComponent<ConfettisFx>();
    if (RightConfettisFxGameObject != nullptr)
        rightConfettisFx = RightConfettisFxGameObject->GetComponent<ConfettisFx>();
    if (CenterFlashFxGameObject != nullptr)
        centerFlashFx = CenterFlashFxGameObject->GetComponent<FlashFx>();
}

void Floor::Init(const FloorDescription& description, float floorBottomPosition, int floorNumber) {
    floorDescription = description;
    if (engine::SpriteRenderer* renderer = GetSpriteRenderer()) {
        renderer->SetSprite(description.Filename);
        renderer->SetSize({});
        // Added to the order the renderer already has, so 100 and floor 3 give 103. The position
        // below is also moved from its current value; Init therefore suits a newly instantiated
        // floor, as a second call would shift both again.
        renderer->SetSortingOrder(renderer->sortingOrder() + floorNumber);
        renderer->SetEnabled(true);
    }

    engine::Vec2 pixels{};
    if (auto size = SpritePixelSize(description.Filename)) {
        pixels = *size;
    } else {
        engine::Log::Error(TAG, "Sprite load failed.");
        engine::Log::Error(TAG, "floor sprite \"" + description.Filename +
                                    "\" not found: the floor has no height");
    }
    const float h = pixels.y / PIXELS_PER_UNIT;
    const float v = static_cast<float>(description.Offset.Vertical) / PIXELS_PER_UNIT;
    const float hOffset = static_cast<float>(description.Offset.Horizontal) / PIXELS_PER_UNIT;

    engine::Vec3 position = transform().position();
    position.x += hOffset / 2.0f;
    // For a sprite 300 pixels high, a vertical offset of 20 and a bottom at 5, h is 3 and v is
    // 0.2: the centre moves up by 5 - 0.2 + 1.5 = 6.3 and the height is 2.8. The top edge is then
    // at 6.3 + 1.5 = 7.8, which equals bottom plus height, so the next floor can be stacked from
    // there.
    position.y += floorBottomPosition - v + h / 2.0f;
    transform().SetPosition(position);
    height = h - v;
    SetTargetPositionForFollower(position);
}

void Floor::ShowConfettis() {
    FindEffects();
    if (FlashFx* flash = centerFlashFx.Get()) {
        // The listener is set before Show so that the flash cannot reach its trigger with nobody
        // to tell.
        flash->Listener = this;
        flash->Show();
        return;
    }
    // No flash to wait for: the confetti go at once.
    OnFxFirstTriggerReached(nullptr);
}

// Nothing waits for the flash to end; the sequence moves on at its first trigger.
void Floor::OnFxEnded(AbstractFx* /*fx*/) {}

void Floor::OnFxFirstTriggerReached(AbstractFx* fx) {
    // Null is the direct call from ShowConfettis when there is no flash; a trigger from an effect
    // other than the centre flash is ignored.
    if (fx != nullptr && fx != centerFlashFx.Get())
        return;
    if (ConfettisFx* left = leftConfettisFx.Get())
        left->Show();
    StartRoutine(ShowRightConfettisLater());
}

engine::Routine Floor::ShowRightConfettisLater() {
    co_await engine::WaitForSeconds{RIGHT_CONFETTIS_DELAY};
    // The handle is read after the wait, not before, because the effect may have been destroyed in
    // the meantime.
    if (ConfettisFx* right = rightConfettisFx.Get())
        right->Show();
}

} // namespace game
