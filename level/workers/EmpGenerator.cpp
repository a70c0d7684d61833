/*
 * Fires pulses and keeps their hit area enabled until the newest one is over. GenerateEmp numbers
 * each pulse in empCount_, while EmpFx counts the pulses that have ended; OnFxEnded compares the
 * two. OnCreate must run first, since it looks up the collider, the pulse and the flash used
 * afterwards.
 */
#include "level/workers/EmpGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "frame/fx/AbstractFx.h"
#include "level/workers/EmpFx.h"
#include "rhythm/sfx/SoundFxData.h"

namespace game {

void EmpGenerator::OnCreate() {
    empCollider = GetComponent<engine::CircleCollider2D>();
    empFx = GetComponent<EmpFx>();
    if (engine::GameObject* flash = FlashGameObject.Get())
        flashFx = flash->GetComponent<AbstractFx>();
}

void EmpGenerator::OnDestroy() {
    // The pulse animation may outlive this listener by a frame at the scene's end.
    if (EmpFx* fx = empFx.Get(); fx != nullptr && fx->Listener == this)
        fx->Listener = nullptr;
}

bool EmpGenerator::IsHitAreaEnabled() const {
    engine::CircleCollider2D* collider = empCollider.Get();
    return collider != nullptr && collider->enabled();
}

bool EmpGenerator::IsActive() const {
    return gameObject().activeSelf();
}

void EmpGenerator::GenerateEmp() {
    if (EmpSoundFx)
        EmpSoundFx->Play();
    if (engine::CircleCollider2D* collider = empCollider.Get())
        collider->SetEnabled(true);
    gameObject().SetActive(true);
    // Counted before Stop, so the end of an interrupted pulse cannot close the new one's hit area:
    // firing a second pulse during the first makes this 2, while Stop brings EmpNumber only to 1.
    ++empCount_;
    if (EmpFx* fx = empFx.Get()) {
        fx->Stop();
        fx->Listener = this;
        fx->Show();
    }
    if (AbstractFx* flash = flashFx.Get())
        flash->Show();
}

void EmpGenerator::OnFxEnded(AbstractFx* fx) {
    EmpFx* pulse = empFx.Get();
    if (pulse == nullptr || fx != pulse || pulse->EmpNumber() != empCount_)
        return;
    if (engine::CircleCollider2D* collider = empCollider.Get())
        collider->SetEnabled(false);
}

} // namespace game
