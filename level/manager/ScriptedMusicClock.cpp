/*
 * Finds the scripted input source of the current engine, alone or inside a combined source, and
 * sets or clears named clock functions on it. A per-engine map remembers the latest owner of each
 * name, which decides what Detach may clear. Without an engine, an input system or a script, both
 * calls do nothing.
 */
#include "level/manager/ScriptedMusicClock.h"

#include "engine/core/Engine.h"
#include "engine/input/CombinedInputSource.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"

#include <map>

namespace game {

namespace {

struct ClockOwners {
    std::map<std::string, const void*> byName;
};

engine::ScriptedInputSource* Script() {
    if (!engine::Engine::HasCurrent())
        return nullptr;
    auto* input = engine::Engine::Current().GetSystem<engine::InputSystem>();
    if (input == nullptr)
        return nullptr;
    if (auto* script = dynamic_cast<engine::ScriptedInputSource*>(input->source()))
        return script;
    // A window run with a script plays it beside the window's own events.
    if (auto* both = dynamic_cast<engine::CombinedInputSource*>(input->source()))
        return both->Find<engine::ScriptedInputSource>();
    return nullptr;
}

} // namespace

void ScriptedMusicClock::Attach(const void* owner, const std::string& name, std::function<double()> clock) {
    engine::ScriptedInputSource* script = Script();
    if (script == nullptr)
        return;
    // A second Attach under the same name replaces the owner, so the earlier owner's Detach then
    // leaves the newer clock running.
    engine::Engine::Current().Local<ClockOwners>().byName[name] = owner;
    script->SetClock(name, std::move(clock));
}

void ScriptedMusicClock::Detach(const void* owner) {
    engine::ScriptedInputSource* script = Script();
    if (script == nullptr)
        return;
    auto& owners = engine::Engine::Current().Local<ClockOwners>().byName;
    for (auto it = owners.begin(); it != owners.end();) {
        if (it->second == owner) {
            // Cleared before the erase, because the name is stored in the entry being erased.
            script->SetClock(it->first, {});
            it = owners.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace game
