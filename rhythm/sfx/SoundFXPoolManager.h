#pragma once
// The shared pool of sound-effect controllers, for the whole run. It hands out controllers (a new
// scene object when none is free), takes them back when their sound ends or is stopped, pauses and
// resumes all of them with the game, and is emptied before every scene load (the controllers'
// objects go with the scene).

#include "engine/core/Handle.h"

#include <cstddef>
#include <vector>

namespace game {

class SoundFxController;
class SoundFxIntroLoopController;

class SoundFXPoolManager {
public:
    static constexpr const char* CONTROLLER_NAME = "SoundFxController";
    static constexpr const char* INTRO_LOOP_CONTROLLER_NAME = "SoundFxIntroLoopController";

    static SoundFXPoolManager& Instance();

    /// The first free plain controller, else a new one; it becomes used.
    SoundFxController* GetController();
    /// The first free intro-loop controller, else a new one; it becomes used.
    SoundFxIntroLoopController* GetIntroLoopController();
    /// Back to the free list; nothing when it is not in use.
    void FreeController(SoundFxController* controller);

    void Pause();
    void Resume();
    /// Stops every used controller (they stay in use).
    void Stop();
    /// Stop, then both lists emptied.
    void Clean();

    bool IsUsed(const SoundFxController* controller) const;
    size_t UsedCount() const { return usedControllersPool.size(); }
    size_t FreeCount() const { return freeControllersPool.size(); }

private:
    template <class T> T* Take(bool introLoop, const char* objectName);
    /// A copy of the used list: the calls below may free controllers while it is walked.
    std::vector<engine::Handle<SoundFxController>> UsedSnapshot() const { return usedControllersPool; }

    std::vector<engine::Handle<SoundFxController>> freeControllersPool;
    std::vector<engine::Handle<SoundFxController>> usedControllersPool;
};

} // namespace game
