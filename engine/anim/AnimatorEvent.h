#pragma once
// What an Animator tells its listeners: a state reached one of its named moments, or its end.

#include <string_view>

namespace engine {

class Animator;

struct AnimatorEvent {
    enum class Kind {
        /// A named event of the state (AnimatorStateEvent); `name` says which.
        Named,
        /// The state reached its end (each loop's end for a looping state).
        StateEnd,
    };

    Kind kind = Kind::Named;
    std::string_view stateName;
    /// The named event's name; empty at a state end.
    std::string_view name;
    Animator* animator = nullptr;
};

} // namespace engine
