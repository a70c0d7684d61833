#include "level/decor/DecorTemplates.h"

#include "engine/anim/SpriteAnimation.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/widgets/TemplateParts.h"
#include "level/decor/DecorBuilder.h"

#include <string>
#include <vector>

namespace game {

namespace {

constexpr const char* SPRITES = "Decor/Common/";

/// One sprite part of a template, placed in the root's frame.
struct Part {
    std::string sprite;
    engine::Vec3 position;
    int order = 0;
};

engine::GameObject* Build(const char* key, const std::vector<Part>& parts, engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(key, parent);
    root->SetLayer(DecorBuilder::DECOR_LAYER);
    for (const Part& part : parts) {
        engine::GameObject* child = engine::GameObject::Create(part.sprite, &root->transform());
        child->SetLayer(DecorBuilder::DECOR_LAYER);
        child->transform().SetLocalPosition(part.position);
        TemplateParts::AddSprite(*child, (SPRITES + part.sprite).c_str(), nullptr, part.order);
    }
    return root;
}

void RegisterStill(const char* key, std::vector<Part> parts) {
    engine::Templates::Instance().Register(key, [key, parts = std::move(parts)](engine::Transform* parent) {
        return Build(key, parts, parent);
    });
}

/// A bird beating its wings: two frames, two beats a second (well under the flashing limit).
void RegisterFlapping(const char* key, const std::string& up, const std::string& down) {
    engine::Templates::Instance().Register(key, [key, up, down](engine::Transform* parent) {
        engine::GameObject* root = Build(key, {{up, {}, 0}}, parent);
        engine::GameObject* body = &root->transform().GetChild(0)->gameObject();
        auto* flapping = body->AddComponent<engine::SpriteAnimation>();
        engine::SpriteAnimation::Definition definition;
        definition.frames.sprites = {SPRITES + up, SPRITES + down};
        definition.frames.frameRate = 4.0f;
        definition.loop = true;
        flapping->Setup(std::move(definition));
        flapping->Play();
        return root;
    });
}

} // namespace

void DecorTemplates::Register() {
    RegisterStill(CLOUD, {{"cloud_large", {}, 0}});
    RegisterStill(SMALL_CLOUD, {{"cloud_small", {}, 0}});
    RegisterFlapping(BIRD, "bird_up", "bird_down");
    RegisterFlapping(GULL, "gull_up", "gull_down");
    RegisterStill(BOAT, {{"boat", {}, 0}});
    RegisterStill(BARGE, {{"barge", {}, 0}});
    // Mast and jib; the hook hangs from the jib's tip as an item of its own so that it can move.
    RegisterStill(CRANE, {{"crane", {}, 0}});
    RegisterStill(CRANE_HOOK, {{"crane_hook", {}, 1}});
    RegisterStill(SMOKE, {{"smoke", {}, 0}});
    RegisterStill(BALLOON, {{"balloon", {}, 0}});
    RegisterStill(TRAIN, {{"train", {}, 0}});
}

} // namespace game
