#pragma once
// What an Animator plays, built in code by the game: named states, parameters and transitions,
// filled in and handed to Animator::Setup in one call. Names are resolved once there, so the frame
// loop compares no strings.
//
//   AnimatorDefinition d;
//   d.states = {{.name = "Idle"}, {.name = "FX_flash", .duration = 0.5f, .events = {{0.5f,
//   "OnHitFxEnded"}}}}; d.parameters = {{.name = "isStopped", .type = AnimatorParameterType::Bool}};
//   d.transitions = {{.from = "FX_flash", .to = "Idle", .atStateEnd = true}};
//   animator->Setup(std::move(d));

#include "engine/anim/SpriteFrames.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Animator;

enum class AnimatorParameterType {
    Bool,
    Int,
    /// A bool that a transition clears when it uses it (or ResetTrigger, or Rebind).
    Trigger,
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    /// Value after Setup and Rebind: 0 or 1 for bools, the number for ints; triggers start clear.
    int defaultValue = 0;
};

enum class AnimatorConditionMode {
    /// The bool or trigger is set.
    If,
    /// The bool is clear.
    IfNot,
    Equals,
    NotEqual,
    Greater,
    Less,
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    /// Compared with an int parameter.
    int threshold = 0;
};

struct AnimatorTransition {
    /// The state it leaves; empty leaves any state (except `to` itself).
    std::string from;
    std::string to;
    /// All must hold; none means always (useful with atStateEnd).
    std::vector<AnimatorCondition> conditions;
    /// Waits for the end of `from` (a looping state's end of a loop, or a held state from its end on)
    /// instead of firing as soon as the conditions hold. Not allowed with an empty `from`.
    bool atStateEnd = false;
};

/// A named moment of a state (what an animation calls a function at, by name).
struct AnimatorStateEvent {
    /// Seconds from the state's start, 0 to its duration.
    float time = 0.0f;
    std::string name;
};

struct AnimatorStateDefinition {
    std::string name;
    /// Seconds; 0 with frames takes the frames' length, 0 without frames ends at the first update.
    float duration = 0.0f;
    /// Starts again at its end (the end events fire each time) unless a transition leaves it.
    bool loop = false;
    /// Shown on the object's SpriteRenderer while in the state, when not empty.
    SpriteFrames frames;
    /// Drives what the state shows (a scale, an alpha): called with the seconds since the state's
    /// start whenever the state moves, and at 0 when it is entered.
    std::function<void(Animator&, float seconds)> drive;
    std::vector<AnimatorStateEvent> events;
    /// Called at each end of the state, after the events at its end and before the listeners.
    std::function<void(Animator&)> onEnd;
};

struct AnimatorDefinition {
    /// The first one is the default state unless `defaultState` names another.
    std::vector<AnimatorStateDefinition> states;
    std::string defaultState;
    std::vector<AnimatorParameter> parameters;
    /// Tried in order each frame: transitions from any state first, then those of the current state.
    std::vector<AnimatorTransition> transitions;
};

} // namespace engine
