/*
 * Finds the Mk3 death burst among the children once the base setup is done.
 */
#include "enemies/desolderer/DesoldererMk3.h"

#include "enemies/desolderer/DesoldererDeathFxMk3.h"

namespace game {

void DesoldererMk3::OnCreate() {
    AbstractDesolderer::OnCreate();
    deathFx = gameObject().GetComponentInChildren<DesoldererDeathFxMk3>(true);
}

} // namespace game
