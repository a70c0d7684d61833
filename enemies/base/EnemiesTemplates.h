#pragma once
// The object templates every enemy kind shares: the tap and swipe marks ("Hit/DamagingHit.prefab",
// "Enemies/DamagingSwipe"), the engine puff ("Enemies/Puff") and the edge alert
// ("Enemies/EnemyAlert.prefab"), with the animations of the small enemy effects. Called once at
// start-up, before any level.

#include "engine/anim/AnimatorDefinition.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
class SpriteRenderer;
struct Vec2;
} // namespace engine

namespace game {

class EnemiesTemplates {
public:
    static constexpr const char* SORTING_LAYER = "Enemies";
    static constexpr const char* HIT_SPRITE = "Hit/damaging_hit";
    static constexpr const char* SWIPE_SPRITE = "Hit/damaging_swipe";
    static constexpr const char* PUFF_SPRITE = "Enemies/puff";
    static constexpr const char* DUST_SPRITE = "Enemies/Thief/enemy_dust";
    static constexpr const char* ENGINE_SPRITE = "Enemies/engine_flame";
    static constexpr const char* SMOKE_SPRITE = "Enemies/smoke";
    static constexpr const char* EXPLOSION_SPRITE = "Enemies/explosion";
    /// Seconds of the marks and of the dust.
    static constexpr float MARK_DURATION = 0.3f;
    static constexpr float DUST_DURATION = 0.4f;

    static void Register();

    /// A sprite child's renderer on the enemies' layer.
    static engine::SpriteRenderer* AddSprite(engine::GameObject& object, const char* sprite,
                                             engine::Vec2 size, int order);
    /// "Idle" then `state`: the sprite swells by `growth` and fades out over `duration`, raising
    /// "OnHitFxEnded" at the end.
    static std::shared_ptr<const engine::AnimatorDefinition> BurstAnimations(const char* state,
                                                                             float duration, float growth);
    /// A child object of `parent` at a local position.
    static engine::GameObject* Child(engine::GameObject& parent, const char* name, engine::Vec2 position);
    /// A one-shot state: the sprite swells from `from` to `to` times its size and fades out over
    /// `duration`, raising "OnHitFxEnded" at the end and, when `explosionTime` is not negative, the
    /// death effects' explosion event at that moment.
    static engine::AnimatorStateDefinition BurstState(std::string name, float duration, float from, float to,
                                                      float explosionTime = -1.0f);
    /// An enemy engine's flame on `parent`.
    static engine::GameObject* BuildEngine(engine::GameObject& parent, engine::Vec2 position, int order);
    /// The dust child every enemy shows after its death effect.
    static engine::GameObject* BuildDust(engine::GameObject& parent, int order);
    /// An overheat smoke on `parent`, hidden and transparent until its FadeIn.
    static engine::GameObject* BuildSmoke(engine::GameObject& parent, engine::Vec2 position, int order);
    /// The hidden blast child of an enemy that explodes, `size` units wide.
    static engine::GameObject* BuildExplosion(engine::GameObject& parent, float size, int order);
};

} // namespace game
