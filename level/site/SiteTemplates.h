#pragma once
// Registers the construction site's object template with the engine's registry:
// "ConstructionSite" builds, under the given parent, one object "ConstructionSite" carrying the
// ConstructionSiteManager, the WorkerManager and the EnemiesAttacksManager, with three children
// linked into their fields: "Fence" (its sprite), "Tower" (the object the tower component joins at
// Init) and an instance of "Scaffolding". The level scene instantiates it and hands the root to the
// level manager; the scene positions nothing, the site places its parts at Init.
//
// Expects the "Scaffolding" and "Worker" templates to be registered as well (their own Register).

#include "engine/core/Transform.h"

namespace engine {
class GameObject;
}

namespace game {

class SiteTemplates {
public:
    static constexpr const char* CONSTRUCTION_SITE = "ConstructionSite";
    /// The fence's sprite resource.
    static constexpr const char* FENCE_SPRITE = "Site/Fence";

    static void Register();
    /// The same as instantiating "ConstructionSite" with a LearningConstructionSiteManager in place of
    /// the level's site (the narrative tutorials).
    static engine::GameObject* BuildLearningConstructionSite(engine::Transform* parent);
};

} // namespace game
