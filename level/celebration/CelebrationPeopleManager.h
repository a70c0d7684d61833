#pragma once
// Waves of dancing citizens for the celebration: each ShowPeople spawns the next wave's template
// under the manager; every citizen in it comes in tilted from its own side of the screen, rights
// itself and dances once it has arrived. Once every wave is out, ShowPeople does nothing.

#include "engine/assets/AssetReference.h"
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"

#include <optional>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class CelebrationPeopleManager : public engine::Component {
public:
    std::vector<engine::AssetReference> PeopleWaveAssetReferenceList;
    /// World units per second.
    float PeopleArrivalSpeed = 8.0f;
    engine::Ease PeopleArrivalEase = engine::Ease::Linear;
    /// Degrees.
    float PeopleArrivalAngle = 30.0f;
    engine::Ease PeopleRotationEase = engine::Ease::OutElastic;
    /// Degrees per second.
    float PeopleRotationSpeed = 2.0f;

    void ShowPeople();
    void ShowPerson(engine::GameObject& person);
    /// The next wave not yet shown.
    std::optional<engine::AssetReference> GetPeopleWaveAssetReference() const;

    /// Waves still on their way stay out of sight, and no new one comes (the ceremony was stopped).
    void StopArrivals() { stopped = true; }

    int waveCount() const { return waveCount_; }

private:
    int waveCount_ = 0;
    bool stopped = false;
};

} // namespace game
