/*
 * Finds the Mk2 death burst among the children once the base setup is done.
 */
#include "enemies/desolderer/DesoldererMk2.h"

#include "enemies/desolderer/DesoldererDeathFxMk2.h"

namespace game {

void DesoldererMk2::OnCreate() {
    AbstractDesolderer::OnCreate();
    deathFx = gameObject().GetComponentInChildren<DesoldererDeathFxMk2>(true);
}

} // namespace game
