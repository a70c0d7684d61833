#pragma once
// Draws each life of a pooled enemy at its own depth, so that two live enemies of one kind are drawn
// one over the other, each whole, instead of one's shield or eyes over the other's body: the sorting
// orders of its sprites, of the lifecycle handlers that give them back and of its armatures are
// noted once, and each life draws them STEP x its occurrence number lower (later enemies behind
// earlier ones, as horlobombs are).

#include "engine/core/Handle.h"

#include <utility>
#include <vector>

namespace engine {
class Armature;
class GameObject;
class SpriteRenderer;
} // namespace engine

namespace game {

class RendererLifecycleHandler;

class EnemyDrawingDepth {
public:
    /// Orders one life lies below the one sent before it; every kind's parts span fewer.
    static constexpr int STEP = 10;

    /// Notes the orders of everything under `root` as they stand (at the enemy's creation).
    void Note(engine::GameObject& root);
    /// The occurrence number of the coming life, from its manager's count of the enemies it sent.
    void SetOccurrence(int occurrenceNumber) { occurrence = occurrenceNumber; }
    int Occurrence() const { return occurrence; }
    /// Draws everything noted at its noted order less STEP x the occurrence number; at enabling.
    void Apply() const;

private:
    std::vector<std::pair<engine::Handle<engine::SpriteRenderer>, int>> sprites;
    std::vector<std::pair<engine::Handle<RendererLifecycleHandler>, int>> handlers;
    std::vector<std::pair<engine::Handle<engine::Armature>, int>> armatures;
    int occurrence = 0;
};

} // namespace game
