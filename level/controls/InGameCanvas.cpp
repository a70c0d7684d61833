/*
 * Spawns the training view from its asset reference when the canvas starts, places it among the
 * canvas's children and hands it to the listener. The spawn answers through a callback, so the
 * canvas is held by a handle and checked again there. The listener has to be set before that
 * answer comes, since it is told only once. Releasing gives the instance and its reference back to
 * the loader.
 */
#include "level/controls/InGameCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "frame/assets/AssetReferenceLoader.h"
#include "rhythm/training/IInGameCanvasListener.h"

namespace game {

void InGameCanvas::OnStart() {
    if (!trainingViewAssetReference.RuntimeKeyIsValid())
        return;
    engine::Handle<InGameCanvas> self(this);
    AssetReferenceLoader::Instance().SpawnPrefab(trainingViewAssetReference, &transform(),
                                                 [self](engine::GameObject* instance) {
                                                     if (InGameCanvas* canvas = self.Get())
                                                         canvas->OnTrainingViewSpawned(instance);
                                                 });
}

void InGameCanvas::OnTrainingViewSpawned(engine::GameObject* instance) {
    if (instance == nullptr)
        return;
    trainingView_ = instance;
    instance->transform().SetParent(&transform(), false);
    // Spawned at the world origin, which is the canvas's lower-left corner: back onto its anchors.
    if (auto* rect = instance->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({0.0f, 0.0f});
    // Just below the last child, which stays on top (the pause menu).
    const int index = static_cast<int>(transform().childCount()) - 2;
    // The view already counts as a child here: with three others the count is 4 and the index 2,
    // just before the last at 3. Alone, it would get -1, hence the clamp to 0.
    instance->transform().SetSiblingIndex(index < 0 ? 0 : index);
    if (Listener != nullptr)
        Listener->OnTrainingViewPrefabSpawned(*instance);
}

void InGameCanvas::ReleaseTrainingView(engine::GameObject& trainingView) {
    if (trainingView_.Get() == &trainingView)
        trainingView_.Reset();
    AssetReferenceLoader::Instance().ReleaseInstanceAndReference(&trainingView, trainingViewAssetReference);
}

} // namespace game
