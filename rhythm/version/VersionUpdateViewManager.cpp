/*
 * Fills the update notice from the version record and hides it when its overlay is tapped.
 * OnCreate looks up the services and widgets, and OnStart uses them, so the order matters. A label
 * that is not found is skipped.
 */
#include "rhythm/version/VersionUpdateViewManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "frame/saves/PersistenceManager.h"
#include "frame/text/LocalizedTextMesh.h"
#include "frame/widgets/OverlayManager.h"
#include "rhythm/version/VersionUpdateData.h"
#include "rhythm/version/VersionUpdateManager.h"

namespace game {

void VersionUpdateViewManager::OnCreate() {
    versionUpdateManager = &VersionUpdateManager::Instance();
    versionUpdateData = &versionUpdateManager->GetVersionUpdateData();
    persistenceManager = &PersistenceManager::Instance();
    if (engine::GameObject* overlay = OverlayGameObject.Get())
        overlayManager = overlay->GetComponent<OverlayManager>();
    if (engine::GameObject* t = TitleGameObject.Get())
        title = t->GetComponent<LocalizedTextMesh>();
    if (engine::GameObject* d = DescriptionGameObject.Get())
        description = d->GetComponent<LocalizedTextMesh>();
    if (engine::GameObject* v = VersionGameObject.Get())
        version = v->GetComponent<engine::Text>();
}

// Registers for overlay taps, fills the labels and records the version.
void VersionUpdateViewManager::OnStart() {
    if (OverlayManager* overlay = overlayManager.Get())
        overlay->Listener = this;
    else
        engine::Log::Warning(VersionUpdateManager::TAG, "the update notice has no overlay to close it");
    // The labels translate themselves at their own start: give them the record's keys first.
    if (LocalizedTextMesh* t = title.Get())
        t->SetText(versionUpdateData->Title);
    if (LocalizedTextMesh* d = description.Get())
        d->SetText(versionUpdateData->Description);
    if (engine::Text* v = version.Get())
        v->SetText("v." + versionUpdateData->VersionName);
    // Saved once the notice has started, even if it is never tapped away, so that the next launch
    // of the same build no longer counts as an update.
    versionUpdateManager->SaveUsedVersion();
}

// Deactivates the whole notice object rather than destroying it.
void VersionUpdateViewManager::OnOverlayClicked() {
    gameObject().SetActive(false);
}

} // namespace game
