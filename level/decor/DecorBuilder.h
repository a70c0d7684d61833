#pragma once
// Builds a level's background from its description under the scene's background object: flat
// sprite items ("decors", object layer 12, optionally moving with the camera through ParallaxItem)
// and object-template items ("prefabDecors", taken from the object pools by location key, optionally
// moved back and forth by AnimatedItem). Template items arrive asynchronously, a frame or more after
// the flat ones. Decor sprites stay on the renderer's "Default" sorting layer, so their sorting
// orders interleave with the site's: the shipped content keeps back items below 0 and front items
// above 2000 (those the celebration removes, Background).

#include "frame/records/LevelDecorAnimation.h"
#include "frame/records/LevelDecorItem.h"
#include "frame/records/LevelDecorPrefabItem.h"
#include "level/interfaces/IDecorBuilder.h"

#include <string>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

class PrefabsPoolsManager;

class DecorBuilder : public IDecorBuilder {
public:
    static constexpr const char* TAG = "DecorBuilder";
    /// Object layer of every flat decor item.
    static constexpr int DECOR_LAYER = 12;

    /// The run's builder.
    static DecorBuilder& Instance();
    DecorBuilder();

    /// Every flat item in order, each put under `background` with its world position kept, then
    /// every template item (requested from the pools under `background`). With `parallax` the flat
    /// items follow the level camera's rides (ParallaxItem). A null background leaves the items at
    /// the root of the active scene and says so in the log.
    void BuildDecor(const PlayableDescription& description, engine::GameObject* background,
                    bool parallax) override;

    /// A new object named after the sprite, on layer 12, at the item's world position, with local
    /// scale (scale, |scale|, 0), showing the sprite at the item's sorting order; a ParallaxItem when
    /// `parallax`. `isRoof` is not used. Returns the new object (a root of the active scene).
    engine::GameObject* BuildDecorItem(const LevelDecorItem& item, bool parallax, bool isRoof);
    /// Asks the pools for an instance of the item's template under `parent`; when it arrives it is
    /// activated, scaled, placed, turned (unless zRotation is 0), animated when the item says so,
    /// and every sprite renderer in it gets the item's order added to its own.
    void BuildDecorItemPrefab(const LevelDecorPrefabItem& prefabItem, engine::Transform* parent);
    /// A sprite renderer showing the sprite at `imageName` with that sorting order. A sprite that the
    /// content lacks is logged with its path and the renderer draws nothing.
    void AddSprite(engine::GameObject* gameObject, const std::string& imageName, int orderInLayer);
    /// A ParallaxItem with that speed, its initial position the object's current position.
    void AddParallax(engine::GameObject* gameObject, float parallaxSpeed);
    /// An AnimatedItem playing the animation, turning to `zRotation` at its flips.
    void AddAnimation(engine::GameObject* gameObject, const LevelDecorAnimation& animation, float zRotation);

    PrefabsPoolsManager& prefabsPoolsManager;
};

} // namespace game
