/*
 * Moves controllers between a free and a used list, both held as handles because the scene can
 * destroy the objects. Both getters go through Take, which reuses a free controller of the right
 * kind or creates one, and raises its turn so that assets holding an older claim lose it.
 * FreeController is the way back.
 */
#include "rhythm/sfx/SoundFXPoolManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "rhythm/sfx/SoundFxController.h"
#include "rhythm/sfx/SoundFxIntroLoopController.h"

#include <algorithm>

namespace game {

SoundFXPoolManager& SoundFXPoolManager::Instance() {
    return engine::Engine::Current().Local<SoundFXPoolManager>();
}

template <class T> T* SoundFXPoolManager::Take(bool introLoop, const char* objectName) {
    // Handles of destroyed objects go first, so the loop below can use each remaining pointer
    // without a null check.
    std::erase_if(freeControllersPool, [](const engine::Handle<SoundFxController>& h) { return !h; });
    for (auto it = freeControllersPool.begin(); it != freeControllersPool.end(); ++it) {
        SoundFxController* c = it->Get();
        // Both kinds share one free list and the intro-loop class derives from the plain one, so
        // the exact kind has to match. The static_cast below relies on this test.
        const bool isIntroLoop = dynamic_cast<SoundFxIntroLoopController*>(c) != nullptr;
        if (isIntroLoop != introLoop)
            continue;
        freeControllersPool.erase(it);
        usedControllersPool.emplace_back(c);
        ++c->turn;
        return static_cast<T*>(c);
    }
    engine::GameObject* object = engine::GameObject::Create(objectName);
    T* c = object->AddComponent<T>();
    usedControllersPool.emplace_back(c);
    // A new controller counts its first hand-out too, so its turn is 1; an asset that remembers
    // nothing holds 0.
    ++c->turn;
    return c;
}

SoundFxController* SoundFXPoolManager::GetController() {
    return Take<SoundFxController>(false, CONTROLLER_NAME);
}

SoundFxIntroLoopController* SoundFXPoolManager::GetIntroLoopController() {
    return Take<SoundFxIntroLoopController>(true, INTRO_LOOP_CONTROLLER_NAME);
}

void SoundFXPoolManager::FreeController(SoundFxController* controller) {
    auto it =
        std::find_if(usedControllersPool.begin(), usedControllersPool.end(),
                     [controller](const engine::Handle<SoundFxController>& h) { return h == controller; });
    // A second free of the same controller ends here, which keeps it from entering the free list
    // twice and being handed to two assets.
    if (it == usedControllersPool.end())
        return;
    usedControllersPool.erase(it);
    freeControllersPool.emplace_back(controller);
}

bool SoundFXPoolManager::IsUsed(const SoundFxController* controller) const {
    if (controller == nullptr)
        return false;
    return std::any_of(
        usedControllersPool.begin(), usedControllersPool.end(),
        [controller](const engine::Handle<SoundFxController>& h) { return h.Get() == controller; });
}

void SoundFXPoolManager::Pause() {
    for (auto& h : UsedSnapshot())
        if (SoundFxController* c = h.Get())
            c->Pause();
}

void SoundFXPoolManager::Resume() {
    for (auto& h : UsedSnapshot())
        if (SoundFxController* c = h.Get())
            c->Resume();
}

void SoundFXPoolManager::Stop() {
    for (auto& h : UsedSnapshot())
        if (SoundFxController* c = h.Get())
            c->Stop(false);
}

void SoundFXPoolManager::Clean() {
    // Has to come before the clearing, since it finds the controllers through the used list.
    Stop();
    freeControllersPool.clear();
    usedControllersPool.clear();
}

} // namespace game
