#pragma once
// What an addressable load hands back: the template, the sprite path or the text behind a location.

#include "engine/assets/ResourceLocation.h"

#include <string>

namespace engine {

struct Template;

struct AddressableAsset {
    AddressableKind kind = AddressableKind::Template;
    /// The location key that was loaded.
    std::string key;
    /// The resource path: what SpriteRenderer::SetSprite and Image::SetSprite take for a sprite.
    std::string path;
    /// Set for templates; the registry keeps it alive for the whole run.
    const Template* templ = nullptr;
    /// Set for texts.
    std::string text;
};

} // namespace engine
