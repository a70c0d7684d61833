/*
 * Finds the Mk1 death burst among the children once the base setup is done.
 */
#include "enemies/desolderer/DesoldererMk1.h"

#include "enemies/desolderer/DesoldererDeathFxMk1.h"

namespace game {

void DesoldererMk1::OnCreate() {
    AbstractDesolderer::OnCreate();
    deathFx = gameObject().GetComponentInChildren<DesoldererDeathFxMk1>(true);
}

} // namespace game
