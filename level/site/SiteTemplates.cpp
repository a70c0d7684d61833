/*
 * Assembles the construction site's object tree in code and links its parts. One builder, generic
 * over the site component, serves both the registered template and the tutorials' direct build, so
 * the two trees differ only in that component.
 */
#include "level/site/SiteTemplates.h"

#include "enemies/hub/EnemiesAttacksManager.h"
#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/core/LogManager.h"
#include "frame/widgets/TemplateParts.h"
#include "level/site/ConstructionSiteManager.h"
#include "level/site/LearningConstructionSiteManager.h"
#include "level/workers/Worker.h"
#include "level/workers/WorkerManager.h"

#include <string_view>

namespace game {

namespace {

constexpr std::string_view TAG = "SiteTemplates";
constexpr const char* SCAFFOLDING_TEMPLATE = "Scaffolding";
/// In front of the floors (100 and up) and behind the scaffolding (400 and up).
constexpr const char* FENCE_SORTING_LAYER = "Decor";
constexpr int FENCE_SORTING_ORDER = 300;

// Needs a construction pass around it: the components are added first and their object fields are
// filled at the end, so a creation hook that ran straight from AddComponent would find those
// fields empty.
template <class Site> engine::GameObject* BuildSite(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(SiteTemplates::CONSTRUCTION_SITE, parent);
    auto* workers = root->AddComponent<WorkerManager>();
    auto* hub = EnemiesAttacksManager::AddTo(*root);
    auto* site = root->AddComponent<Site>();

    engine::GameObject* fence = engine::GameObject::Create("Fence", &root->transform());
    TemplateParts::AddSprite(*fence, SiteTemplates::FENCE_SPRITE, FENCE_SORTING_LAYER, FENCE_SORTING_ORDER);

    engine::GameObject* tower = engine::GameObject::Create("Tower", &root->transform());

    engine::GameObject* scaffolding =
        TemplateParts::InstantiateIfRegistered(SCAFFOLDING_TEMPLATE, &root->transform());
    // A missing scaffolding is logged but does not stop the build: the tree is still returned,
    // with null in the three scaffolding fields below.
    if (scaffolding == nullptr)
        LogManager::Instance().LogError(TAG,
                                        "The \"Scaffolding\" template is not registered: the site has none");

    site->FenceGameObject = fence;
    site->TowerGameObject = tower;
    site->ScaffoldingGameObject = scaffolding;
    // The workers and the hub get the same instance as the site, so all three act on one
    // scaffolding; a replacement has to be assigned to each of them.
    workers->ScaffoldingGameObject = scaffolding;
    hub->ScaffoldingGameObject = scaffolding;
    return root;
}

} // namespace

// Only stores the builder; nothing is created until the template is instantiated, so this has to
// run before then.
void SiteTemplates::Register() {
    engine::Templates::Instance().Register(CONSTRUCTION_SITE, [](engine::Transform* parent) {
        return BuildSite<ConstructionSiteManager>(parent);
    });
}

engine::GameObject* SiteTemplates::BuildLearningConstructionSite(engine::Transform* parent) {
    // As a template build: the creation hooks run once every field is linked.
    engine::Engine& engine = engine::Engine::Current();
    engine.BeginConstruction();
    engine::GameObject* root = BuildSite<LearningConstructionSiteManager>(parent);
    engine.EndConstruction();
    return root;
}

} // namespace game
