#pragma once
// The version-update notice on the home screen: a full-screen overlay with the notice's title,
// text and version; a tap on the overlay closes it. Starting it records the used version.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "frame/widgets/IOverlayManagerListener.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace game {

class LocalizedTextMesh;
class OverlayManager;
class PersistenceManager;
class VersionUpdateData;
class VersionUpdateManager;

class VersionUpdateViewManager : public engine::Component, public IOverlayManagerListener {
public:
    /// Set in the scene.
    engine::Handle<engine::GameObject> OverlayGameObject;
    engine::Handle<engine::GameObject> TitleGameObject;
    engine::Handle<engine::GameObject> DescriptionGameObject;
    engine::Handle<engine::GameObject> VersionGameObject;

    void OnCreate() override;
    void OnStart() override;
    void OnOverlayClicked() override;

private:
    engine::Handle<OverlayManager> overlayManager;
    engine::Handle<LocalizedTextMesh> title;
    engine::Handle<LocalizedTextMesh> description;
    engine::Handle<engine::Text> version;
    VersionUpdateManager* versionUpdateManager = nullptr;
    const VersionUpdateData* versionUpdateData = nullptr;
    PersistenceManager* persistenceManager = nullptr;
};

} // namespace game
