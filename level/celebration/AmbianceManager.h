#pragma once
// The party ambiance of a won level: when enabled, two party favours (a particle template) go off
// left and right, and the sunburst turns when it is wanted.

#include "engine/assets/AssetReference.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"

namespace engine {
class GameObject;
}

namespace game {

class AmbianceManager : public engine::Component {
public:
    bool showSunburstEffect = true;
    engine::Vec2 leftPartyFavorsPosition;
    engine::Vec2 rightPartyFavorsPosition;
    engine::Handle<engine::GameObject> sunburstGameObject;
    engine::AssetReference partyFavorsAssetReference;

    void OnEnable() override;

private:
    void SpawnPartyFavors(engine::Vec2 localPosition);
};

} // namespace game
