/*
 * Spawns the next wave on each ShowPeople and, once it is loaded, sends its citizens in from the
 * screen's sides. ShowPerson moves each one outside the screen, tilts it, then runs a rotation and
 * a move side by side. The end of the move starts the dance.
 */
#include "level/celebration/CelebrationPeopleManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "frame/assets/AssetReferenceLoader.h"
#include "frame/cameras/ViewportUtils.h"
#include "level/celebration/CitizenAnimation.h"

#include <cmath>

namespace game {

std::optional<engine::AssetReference> CelebrationPeopleManager::GetPeopleWaveAssetReference() const {
    if (waveCount_ >= static_cast<int>(PeopleWaveAssetReferenceList.size()))
        return std::nullopt;
    return PeopleWaveAssetReferenceList[static_cast<size_t>(waveCount_)];
}

void CelebrationPeopleManager::ShowPeople() {
    std::optional<engine::AssetReference> wave = GetPeopleWaveAssetReference();
    if (!wave || stopped)
        return;
    // Counted at the request, not on arrival: a second call during the load takes the next wave,
    // and a failed spawn still uses up its turn.
    ++waveCount_;
    // The manager may be gone when the spawn ends, so the callback holds a handle.
    engine::Handle<CelebrationPeopleManager> self(this);
    AssetReferenceLoader::Instance().SpawnPrefab(*wave, &transform(), [self](engine::GameObject* instance) {
        CelebrationPeopleManager* manager = self.Get();
        if (manager == nullptr || instance == nullptr)
            return;
        // Tested again here, since the stop may come between the request and the arrival.
        if (manager->stopped) {
            instance->SetActive(false);
            return;
        }
        instance->SetActive(true);
        for (engine::Transform* child : instance->transform().children())
            child->gameObject().SetActive(true);
        for (CitizenAnimation* citizen : instance->GetComponentsInChildren<CitizenAnimation>(true))
            manager->ShowPerson(citizen->gameObject());
    });
}

void CelebrationPeopleManager::ShowPerson(engine::GameObject& person) {
    person.SetActive(true);
    CitizenAnimation* citizen = person.GetComponentInChildren<CitizenAnimation>(true);
    if (citizen == nullptr)
        return;
    engine::Transform& t = person.transform();
    // The authored place, read as a world position, is where the person ends up (locally).
    const engine::Vec3 end = t.position();
    const bool rightSide = end.x > 0.0f;
    // With a screen 10 units wide, a citizen placed at x = 2.8 starts at 11, tilted by -30
    // degrees. An x of 0 counts as left.
    const float outside = ViewportUtils::GetScreenSizeWorldDimensions().x + 1.0f;
    t.SetLocalPosition({rightSide ? outside : -outside, end.y, end.z});
    t.SetLocalEulerAngles({0.0f, 0.0f, rightSide ? -PeopleArrivalAngle : PeopleArrivalAngle});
    engine::Tweens::LocalRotateZ(t, 0.0f, PeopleRotationSpeed)->SetSpeedBased()->SetEase(PeopleRotationEase);
    engine::Handle<CitizenAnimation> dancer(citizen);
    // The last argument is a speed, not a duration: from 11 to 2.8 at 8 units per second takes
    // about 1 s.
    engine::Tweens::MoveLocal(t, end, PeopleArrivalSpeed)
        ->SetSpeedBased()
        ->SetEase(PeopleArrivalEase)
        ->OnComplete([dancer] {
            if (CitizenAnimation* c = dancer.Get())
                c->StartDancing();
        });
}

} // namespace game
