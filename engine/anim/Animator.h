#pragma once
// Named states played one at a time on game time, switched by bool, int and trigger parameters or
// by a state's end, with named events and end events for the components that wait for them (the
// effects hide or destroy themselves at their state's end). A state shows sprite frames on the
// object's SpriteRenderer and/or calls a drive function with its time.
//
// Each frame: the first transition whose conditions hold fires (one per frame), then the state
// moves by Time::deltaTime(); reaching its end raises the events at the end, the state's onEnd and
// the StateEnd event, then a transition waiting for the end fires, or a looping state starts again,
// or the state holds on its last pose. A disabled animator stands still.
//
// Listeners and callbacks may play, rebind, set parameters or add and remove listeners: a play or
// rebind from inside one ends the current update there, so nothing more is raised for the state
// that was left.

#include "engine/anim/AnimatorDefinition.h"
#include "engine/anim/AnimatorEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ListenerList.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SpriteRenderer;

class Animator : public Component {
public:
    static constexpr const char* TAG = "Animator";
    using EventCallback = std::function<void(const AnimatorEvent&)>;
    /// 0 is never a listener.
    using ListenerId = ListenerList<AnimatorEvent>::Id;

    /// Takes the definition and enters its default state with every parameter at its default. Throws
    /// std::invalid_argument (saying what) for no states, a repeated state or parameter name, an
    /// unknown state or parameter in a transition, a condition that does not fit its parameter's
    /// type, or a transition from any state that waits for a state's end.
    void Setup(AnimatorDefinition definition);
    /// The same, sharing one definition between many animators (pooled effects).
    void Setup(std::shared_ptr<const AnimatorDefinition> definition);
    bool HasDefinition() const { return definition_ != nullptr; }

    /// Enters the named state from its start and shows it at once, also while disabled; playing the
    /// current state starts it again. An unknown name logs a warning and changes nothing.
    void Play(std::string_view stateName);
    /// Back to the default state at its start, every parameter at its default, triggers clear.
    void Rebind();

    /// Empty before Setup.
    const std::string& currentStateName() const;
    bool IsInState(std::string_view stateName) const;
    bool HasState(std::string_view stateName) const;
    /// Seconds into the current pass of the current state.
    float stateTime() const { return static_cast<float>(time_); }
    /// Ends of the current state reached since it was entered.
    int stateEndCount() const { return endCount_; }
    /// A state that does not loop reached its end and holds its last pose.
    bool IsStateEnded() const { return ended_; }

    // Parameters. An unknown name or a parameter of another type logs a warning and is ignored
    // (getters then answer false or 0).
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    /// Stays set until a transition uses it, ResetTrigger or Rebind.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    /// Hears every named event and state end, from the next event on when added inside a callback.
    ListenerId AddEventListener(EventCallback callback);
    /// Unknown or already removed ids are ignored.
    void RemoveEventListener(ListenerId id);
    void RemoveAllEventListeners();

    /// Where the states' frames are shown; by default the SpriteRenderer of this object.
    void SetSpriteRenderer(SpriteRenderer* renderer) { renderer_ = renderer; }

    void OnUpdate() override;

private:
    struct Condition {
        int parameter = 0;
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        int threshold = 0;
    };
    struct Transition {
        int to = 0;
        size_t firstCondition = 0;
        size_t conditionCount = 0;
        bool atStateEnd = false;
    };
    struct State {
        float duration = 0.0f;
        /// Range in transitions_ of the transitions leaving this state.
        size_t firstTransition = 0;
        size_t transitionCount = 0;
        /// The state's events by time (indices into its definition's events).
        std::vector<size_t> eventOrder;
    };

    void Resolve();
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    /// The parameter's index when it exists with that type, else -1 after a warning.
    int ParameterOfType(std::string_view name, AnimatorParameterType type, bool warn) const;
    void Enter(int state);
    bool ConditionsHold(const Transition& transition) const;
    void Take(const Transition& transition);
    /// Fires the first transition allowed now; `atEndOnly` keeps to those waiting for the end.
    bool TryTransitions(bool atEndOnly);
    void Advance(double delta);
    /// Raises the events with a time in (from, to], or [from, to] when `fromIncluded`; false when a
    /// callback left the state meanwhile.
    bool RaiseEvents(double from, double to, bool fromIncluded, uint32_t generation);
    void Raise(AnimatorEvent::Kind kind, std::string_view name);
    void ApplyPose();

    std::shared_ptr<const AnimatorDefinition> definition_;
    std::vector<State> states_;
    std::vector<Transition> anyStateTransitions_;
    std::vector<Transition> transitions_;
    std::vector<Condition> conditions_;
    std::vector<int> values_;
    int defaultState_ = 0;

    int state_ = -1;
    double time_ = 0.0;
    int endCount_ = 0;
    bool ended_ = false;
    /// Events at the very start of the state are still to be raised.
    bool atEntry_ = false;
    size_t shownFrame_ = 0;
    bool frameShown_ = false;
    /// Counts entries, so an update notices when a callback replaced the state.
    uint32_t generation_ = 0;

    Handle<SpriteRenderer> renderer_;
    ListenerList<AnimatorEvent> listeners_;
};

} // namespace engine
