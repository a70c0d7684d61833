/*
 * Runs a state machine that animates one object. Setup checks a shared definition and resolves its
 * names into index tables; each update then tries the transitions, moves the state's time on,
 * raises the events it passes and applies the pose. Time left over at a state's end flows into the
 * next state or the next loop. Drive functions and listeners may call back into Play or Setup, so
 * each entry into a state raises a generation number, and the running update stops as soon as that
 * number is not the one it expects.
 */
#include "engine/anim/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {

// currentStateName returns a reference, so the empty answer needs a string that outlives the call.
const std::string EMPTY_NAME;

/// Most state ends one update may pass through: a chain of zero-length states must not spin.
constexpr int MAX_ENDS_PER_UPDATE = 64;

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Int:
        return "int";
    case AnimatorParameterType::Trigger:
        return "trigger";
    }
    return "?";
}

} // namespace

void Animator::Setup(AnimatorDefinition definition) {
    Setup(std::make_shared<const AnimatorDefinition>(std::move(definition)));
}

// Takes the new definition only if it resolves: on a bad one it throws and the previous one plays
// on. On success all parameters and the playing state start afresh.
void Animator::Setup(std::shared_ptr<const AnimatorDefinition> definition) {
    if (definition == nullptr)
        throw std::invalid_argument("Animator: no definition");
    auto previous = std::move(definition_);
    definition_ = std::move(definition);
    try {
        Resolve();
    } catch (...) {
        definition_ = std::move(previous);
        // Resolve sets defaultState_ before its later checks can throw, so the old definition is
        // resolved again to get its own value back.
        if (definition_ != nullptr)
            Resolve();
        throw;
    }
    // Sized before Rebind, which writes the values by index.
    values_.assign(definition_->parameters.size(), 0);
    Rebind();
}

// Turns the names in definition_ into indices, so that updates compare no strings, and throws
// std::invalid_argument on whatever does not fit together.
void Animator::Resolve() {
    const AnimatorDefinition& d = *definition_;
    if (d.states.empty())
        throw std::invalid_argument("Animator: a definition needs at least one state");
    // FindState returns the first match, so a second state of the same name could never be
    // reached.
    for (size_t i = 0; i < d.states.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (d.states[i].name == d.states[j].name)
                throw std::invalid_argument("Animator: two states named \"" + d.states[i].name + "\"");
    for (size_t i = 0; i < d.parameters.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (d.parameters[i].name == d.parameters[j].name)
                throw std::invalid_argument("Animator: two parameters named \"" + d.parameters[i].name +
                                            "\"");

    defaultState_ = 0;
    if (!d.defaultState.empty()) {
        defaultState_ = FindState(d.defaultState);
        if (defaultState_ < 0)
            throw std::invalid_argument("Animator: unknown default state \"" + d.defaultState + "\"");
    }

    std::vector<State> states(d.states.size());
    for (size_t i = 0; i < d.states.size(); ++i) {
        const AnimatorStateDefinition& s = d.states[i];
        State& state = states[i];
        // A positive duration given by hand wins over the length of the frames.
        state.duration = s.duration > 0.0f ? s.duration : s.frames.Length();
        for (size_t e = 0; e < s.events.size(); ++e)
            state.eventOrder.push_back(e);
        // The definition is constant and shared, so indices are sorted instead of the events.
        // RaiseEvents relies on this order to stop early, and the stable sort keeps events of
        // equal time in the order given.
        std::stable_sort(state.eventOrder.begin(), state.eventOrder.end(),
                         [&s](size_t a, size_t b) { return s.events[a].time < s.events[b].time; });
    }

    std::vector<Condition> conditions;
    std::vector<Transition> any;
    std::vector<std::pair<int, Transition>> fromState;
    for (const AnimatorTransition& t : d.transitions) {
        const std::string what = "Animator: transition \"" + t.from + "\" -> \"" + t.to + "\"";
        Transition resolved;
        resolved.to = FindState(t.to);
        if (resolved.to < 0)
            throw std::invalid_argument(what + " goes to an unknown state");
        // -1 stands for any state.
        int from = -1;
        if (!t.from.empty()) {
            from = FindState(t.from);
            if (from < 0)
                throw std::invalid_argument(what + " leaves an unknown state");
        } else if (t.atStateEnd) {
            throw std::invalid_argument(what + " from any state cannot wait for a state's end");
        }
        resolved.atStateEnd = t.atStateEnd;
        // Conditions of all transitions lie in one array, each transition owning a slice. With two
        // conditions on the first and one on the second, the slices start at 0 and 2.
        resolved.firstCondition = conditions.size();
        resolved.conditionCount = t.conditions.size();
        for (const AnimatorCondition& c : t.conditions) {
            const int p = FindParameter(c.parameter);
            if (p < 0)
                throw std::invalid_argument(what + " reads an unknown parameter \"" + c.parameter + "\"");
            const AnimatorParameterType type = d.parameters[static_cast<size_t>(p)].type;
            const bool flagMode =
                c.mode == AnimatorConditionMode::If || c.mode == AnimatorConditionMode::IfNot;
            // A bool takes If and IfNot, a trigger only If, and an int only the comparisons with a
            // threshold.
            const bool fits =
                flagMode ? (type == AnimatorParameterType::Bool ||
                            (type == AnimatorParameterType::Trigger && c.mode == AnimatorConditionMode::If))
                         : type == AnimatorParameterType::Int;
            if (!fits)
                throw std::invalid_argument(what + ": the condition does not fit the " + TypeName(type) +
                                            " parameter \"" + c.parameter + "\"");
            conditions.push_back({p, c.mode, c.threshold});
        }
        if (from < 0)
            any.push_back(resolved);
        else
            fromState.emplace_back(from, resolved);
    }
    // Grouped by the state they leave, each group in the order given.
    std::stable_sort(fromState.begin(), fromState.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Transition> transitions;
    // Sorting has made each state's transitions neighbours, so a start and a count describe them.
    // Transitions leaving states 2, 0, 2 become 0, 2, 2: state 0 starts at 0 with one, state 2 at
    // 1 with two.
    for (const auto& [from, t] : fromState) {
        State& s = states[static_cast<size_t>(from)];
        if (s.transitionCount == 0)
            s.firstTransition = transitions.size();
        ++s.transitionCount;
        transitions.push_back(t);
    }

    // Moved in only after every check has passed, so a throw leaves the previous tables whole.
    states_ = std::move(states);
    conditions_ = std::move(conditions);
    anyStateTransitions_ = std::move(any);
    transitions_ = std::move(transitions);
}

int Animator::FindState(std::string_view name) const {
    if (definition_ == nullptr)
        return -1;
    const auto& states = definition_->states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name)
            return static_cast<int>(i);
    return -1;
}

int Animator::FindParameter(std::string_view name) const {
    if (definition_ == nullptr)
        return -1;
    const auto& parameters = definition_->parameters;
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name)
            return static_cast<int>(i);
    return -1;
}

// Gives -1 for an unknown name and for a parameter of another type alike; the setters then change
// nothing and the getters return false or 0.
int Animator::ParameterOfType(std::string_view name, AnimatorParameterType type, bool warn) const {
    const int p = FindParameter(name);
    if (p < 0) {
        if (warn)
            Log::Warning(TAG,
                         "no parameter \"" + std::string(name) + "\" on \"" + gameObject().name() + "\"");
        return -1;
    }
    const AnimatorParameterType actual = definition_->parameters[static_cast<size_t>(p)].type;
    if (actual != type) {
        if (warn)
            Log::Warning(TAG, "parameter \"" + std::string(name) + "\" is a " + TypeName(actual) +
                                  ", not a " + TypeName(type));
        return -1;
    }
    return p;
}

// Playing the current state restarts it from time 0. An unknown name only logs a warning, and the
// current state goes on.
void Animator::Play(std::string_view stateName) {
    const int s = FindState(stateName);
    if (s < 0) {
        Log::Warning(TAG, "no state \"" + std::string(stateName) + "\" to play on \"" + gameObject().name() +
                              "\"");
        return;
    }
    Enter(s);
}

void Animator::Rebind() {
    if (definition_ == nullptr)
        return;
    const auto& parameters = definition_->parameters;
    for (size_t i = 0; i < parameters.size(); ++i) {
        const AnimatorParameter& p = parameters[i];
        // Triggers start unset whatever their default says, and bools are brought to 0 or 1.
        values_[i] = p.type == AnimatorParameterType::Trigger ? 0
                     : p.type == AnimatorParameterType::Bool  ? (p.defaultValue != 0 ? 1 : 0)
                                                              : p.defaultValue;
    }
    // Comes after the values, because entering runs the state's drive function, which may read
    // them.
    Enter(defaultState_);
}

const std::string& Animator::currentStateName() const {
    if (definition_ == nullptr || state_ < 0)
        return EMPTY_NAME;
    return definition_->states[static_cast<size_t>(state_)].name;
}

bool Animator::IsInState(std::string_view stateName) const {
    return state_ >= 0 && currentStateName() == stateName;
}

bool Animator::HasState(std::string_view stateName) const {
    return FindState(stateName) >= 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    const int p = ParameterOfType(name, AnimatorParameterType::Bool, true);
    if (p >= 0)
        values_[static_cast<size_t>(p)] = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view name) const {
    const int p = ParameterOfType(name, AnimatorParameterType::Bool, true);
    return p >= 0 && values_[static_cast<size_t>(p)] != 0;
}

void Animator::SetInteger(std::string_view name, int value) {
    const int p = ParameterOfType(name, AnimatorParameterType::Int, true);
    if (p >= 0)
        values_[static_cast<size_t>(p)] = value;
}

int Animator::GetInteger(std::string_view name) const {
    const int p = ParameterOfType(name, AnimatorParameterType::Int, true);
    return p >= 0 ? values_[static_cast<size_t>(p)] : 0;
}

// The trigger stays set until a transition that reads it is taken, or until ResetTrigger or Rebind
// clears it, so it can be set before the state that waits for it is reached.
void Animator::SetTrigger(std::string_view name) {
    const int p = ParameterOfType(name, AnimatorParameterType::Trigger, true);
    if (p >= 0)
        values_[static_cast<size_t>(p)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    const int p = ParameterOfType(name, AnimatorParameterType::Trigger, true);
    if (p >= 0)
        values_[static_cast<size_t>(p)] = 0;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const int p = ParameterOfType(name, AnimatorParameterType::Trigger, true);
    return p >= 0 && values_[static_cast<size_t>(p)] != 0;
}

bool Animator::HasParameter(std::string_view name) const {
    return FindParameter(name) >= 0;
}

// Shows the state's first pose at once but raises no events; those at time 0 wait for the next
// Advance, which atEntry_ tells to include them. The drive function run by ApplyPose may itself
// enter another state, so callers must compare the generation afterwards.
void Animator::Enter(int state) {
    ++generation_;
    state_ = state;
    time_ = 0.0;
    endCount_ = 0;
    ended_ = false;
    atEntry_ = true;
    // Frame numbers belong to a state: without this, frame 0 of the new state would pass for the
    // frame 0 already shown.
    frameShown_ = false;
    ApplyPose();
}

bool Animator::ConditionsHold(const Transition& transition) const {
    for (size_t i = 0; i < transition.conditionCount; ++i) {
        const Condition& c = conditions_[transition.firstCondition + i];
        const int v = values_[static_cast<size_t>(c.parameter)];
        bool holds = false;
        switch (c.mode) {
        case AnimatorConditionMode::If:
            holds = v != 0;
            break;
        case AnimatorConditionMode::IfNot:
            holds = v == 0;
            break;
        case AnimatorConditionMode::Equals:
            holds = v == c.threshold;
            break;
        case AnimatorConditionMode::NotEqual:
            holds = v != c.threshold;
            break;
        case AnimatorConditionMode::Greater:
            holds = v > c.threshold;
            break;
        case AnimatorConditionMode::Less:
            holds = v < c.threshold;
            break;
        }
        if (!holds)
            return false;
    }
    return true;
}

// Uses up only the triggers this transition reads. They are cleared before Enter, so one set again
// by the new state's drive function is kept.
void Animator::Take(const Transition& transition) {
    const auto& parameters = definition_->parameters;
    for (size_t i = 0; i < transition.conditionCount; ++i) {
        const Condition& c = conditions_[transition.firstCondition + i];
        if (parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
            values_[static_cast<size_t>(c.parameter)] = 0;
    }
    Enter(transition.to);
}

// Takes the first transition that fits and tells whether it did. `atEndOnly` is true when Advance
// has just reached a state's end, and then only transitions that wait for the end are tried.
bool Animator::TryTransitions(bool atEndOnly) {
    if (!atEndOnly) {
        for (const Transition& t : anyStateTransitions_) {
            // Skipping the current state keeps a bool that stays true from restarting it on every
            // update.
            if (t.to != state_ && ConditionsHold(t)) {
                Take(t);
                return true;
            }
        }
    }
    const State& s = states_[static_cast<size_t>(state_)];
    for (size_t i = 0; i < s.transitionCount; ++i) {
        const Transition& t = transitions_[s.firstTransition + i];
        // A state that ended with no way out keeps ended_ set, so its end transitions are tried
        // again on later updates until their conditions hold.
        const bool allowed = t.atStateEnd ? (atEndOnly || ended_) : !atEndOnly;
        if (allowed && ConditionsHold(t)) {
            Take(t);
            return true;
        }
    }
    return false;
}

void Animator::OnUpdate() {
    if (definition_ == nullptr || state_ < 0)
        return;
    // Callbacks may replace the definition: keep the one running alive until the update ends.
    const std::shared_ptr<const AnimatorDefinition> running = definition_;
    // Comes first, so parameters set since the last update choose the state that gets this
    // update's time.
    TryTransitions(false);
    Advance(Time::deltaTime());
}

void Animator::Advance(double delta) {
    if (ended_)
        return;
    double from = time_;
    double to = time_ + (delta > 0.0 ? delta : 0.0);
    for (int ends = 0; ends < MAX_ENDS_PER_UPDATE; ++ends) {
        const size_t index = static_cast<size_t>(state_);
        const AnimatorStateDefinition& def = definition_->states[index];
        const double duration = states_[index].duration;
        // The start of a step counts only right after entry or a loop; otherwise the step before
        // has already raised the events at that moment.
        const bool fromIncluded = atEntry_;
        atEntry_ = false;
        // Landing exactly on the duration counts as reaching the end.
        if (to < duration) {
            if (!RaiseEvents(from, to, fromIncluded, generation_))
                return;
            time_ = to;
            ApplyPose();
            return;
        }

        // The order at an end is fixed: named events, last pose, onEnd, StateEnd, then
        // transitions. Each of the first four may enter another state, so the generation is
        // compared after it; if it has changed, the rest of this update's time is dropped.
        const uint32_t stateGeneration = generation_;
        if (!RaiseEvents(from, duration, fromIncluded, stateGeneration))
            return;
        time_ = duration;
        ApplyPose();
        if (stateGeneration != generation_)
            return;
        ++endCount_;
        if (def.onEnd) {
            def.onEnd(*this);
            if (stateGeneration != generation_)
                return;
        }
        Raise(AnimatorEvent::Kind::StateEnd, {});
        if (stateGeneration != generation_)
            return;

        // Worked out before a transition can change the state, as it depends on the duration of
        // the one that ended.
        const double overflow = to - duration;
        if (TryTransitions(true)) {
            // Taking a transition enters one state and so adds exactly one to the generation.
            if (generation_ != stateGeneration + 1)
                return; // the new state's drive function moved on to yet another state
            from = 0.0;
            to = overflow;
            continue;
        }
        // A looping state of zero length would use up no time, so it ends like one that does not
        // loop. A new round keeps the generation, and atEntry_ lets events at time 0 fire again.
        if (def.loop && duration > 0.0) {
            time_ = 0.0;
            atEntry_ = true;
            from = 0.0;
            to = overflow;
            continue;
        }
        ended_ = true;
        return;
    }
}

// Raises the events after `from` and up to `to`, with `from` itself only when asked, so
// consecutive steps raise each one once. Returns false when a listener has entered another state;
// the caller must then stop, as its times belong to the old one.
bool Animator::RaiseEvents(double from, double to, bool fromIncluded, uint32_t generation) {
    const size_t index = static_cast<size_t>(state_);
    const AnimatorStateDefinition& def = definition_->states[index];
    const State& state = states_[index];
    const double duration = state.duration;
    for (size_t order : state.eventOrder) {
        const AnimatorStateEvent& e = def.events[order];
        // An event set past the end belongs to the end.
        const double t = std::min(static_cast<double>(e.time), duration);
        if (t > to)
            break;
        if (t < from || (t == from && !fromIncluded))
            continue;
        Raise(AnimatorEvent::Kind::Named, e.name);
        if (generation != generation_)
            return false;
    }
    return true;
}

void Animator::Raise(AnimatorEvent::Kind kind, std::string_view name) {
    AnimatorEvent event;
    event.kind = kind;
    event.stateName = currentStateName();
    event.name = name;
    event.animator = this;
    listeners_.Dispatch(event);
}

// Sets the sprite only when the frame changes, but runs the drive function on every call.
void Animator::ApplyPose() {
    const AnimatorStateDefinition& def = definition_->states[static_cast<size_t>(state_)];
    if (!def.frames.empty()) {
        const size_t frame = def.frames.FrameAt(time_, def.loop);
        if (!frameShown_ || frame != shownFrame_) {
            if (!renderer_)
                renderer_ = gameObject().GetComponent<SpriteRenderer>();
            if (SpriteRenderer* renderer = renderer_.Get()) {
                renderer->SetSprite(def.frames.sprites[frame]);
                // Noted only once a renderer has taken the sprite, so while there is none the
                // frame is tried again at the next pose.
                shownFrame_ = frame;
                frameShown_ = true;
            }
        }
    }
    // Comes last because it may enter another state or replace the definition, after which `def`
    // may no longer be the current state's.
    if (def.drive)
        def.drive(*this, static_cast<float>(time_));
}

Animator::ListenerId Animator::AddEventListener(EventCallback callback) {
    return listeners_.Add(std::move(callback));
}

void Animator::RemoveEventListener(ListenerId id) {
    listeners_.Remove(id);
}

void Animator::RemoveAllEventListeners() {
    listeners_.RemoveAll();
}

} // namespace engine
