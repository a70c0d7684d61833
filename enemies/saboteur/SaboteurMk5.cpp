/*
 * Adds a scripted end to the base saboteur. OnTowerBuilt freezes it and starts the win dance; when
 * that ends, the animation calls OnReadyToShowFinalVictory through Mk5Listener, and the lightning
 * and the damage follow. Init must therefore set the listener before the tower can be completed.
 */
#include "enemies/saboteur/SaboteurMk5.h"

#include "enemies/saboteur/SaboteurLightningFx.h"
#include "enemies/saboteur/SaboteurMk5Animation.h"
#include "enemies/saboteur/SaboteurMultiAnimationManager.h"

namespace game {

void SaboteurMk5::Init(Position enemyOrigin, const std::string& spawnPointName,
                       std::shared_ptr<const SaboteurConfiguration> saboteurConfiguration,
                       std::shared_ptr<const SaboteurMkConfiguration> mkConfiguration, int beatsPerMinute,
                       ISaboteurListener* saboteurListener) {
    AbstractSaboteur::Init(enemyOrigin, spawnPointName, std::move(saboteurConfiguration),
                           std::move(mkConfiguration), beatsPerMinute, saboteurListener);
    struck = false;
    if (auto* animation = dynamic_cast<SaboteurMk5Animation*>(saboteurAnimation.Get()))
        animation->Mk5Listener = this;
    if (SaboteurMultiAnimationManager* manager = AnimationManager.Get())
        manager->Reset();
}

void SaboteurMk5::ShowExplosion() {
    // The armature changes before the base explosion starts: extension 1 becomes 2, the template's
    // maximum.
    if (SaboteurMultiAnimationManager* manager = AnimationManager.Get())
        manager->PlayNext();
    AbstractSaboteur::ShowExplosion();
}

void SaboteurMk5::OnTowerBuilt() {
    // A saboteur already beaten and leaving takes no lightning.
    if (IsLeaving())
        return;
    FreezePosition();
    auto* animation = dynamic_cast<SaboteurMk5Animation*>(saboteurAnimation.Get());
    // Without an armature there is no dance whose end could call back, so the strike follows
    // directly.
    if (animation != nullptr && animation->GetArmature() != nullptr)
        animation->PlayMk5WonAnimation();
    else
        OnReadyToShowFinalVictory();
}

void SaboteurMk5::OnReadyToShowFinalVictory() {
    // Set before HandleDamage, so that whatever the damage sets off already finds WasStruck true.
    struck = true;
    if (SaboteurLightningFx* fx = LightningFx.Get()) {
        fx->gameObject().SetActive(true);
        fx->Show();
    }
    HandleDamage();
}

} // namespace game
