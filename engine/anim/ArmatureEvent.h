#pragma once
// What an armature tells its listeners: a play started, a loop or the whole play ended, or the play
// head passed a named frame event.

#include <string_view>

namespace engine {

class Armature;

struct ArmatureEvent {
    /// At the first update of a play.
    static constexpr std::string_view START = "start";
    /// After the last loop of a play that has a count; never for plays that loop for ever or are stopped.
    static constexpr std::string_view COMPLETE = "complete";
    /// At the end of every loop, the last one included (just before "complete").
    static constexpr std::string_view LOOP_COMPLETE = "loopComplete";
    /// A named frame event of the animation; `name` says which.
    static constexpr std::string_view FRAME_EVENT = "frameEvent";

    std::string_view type;
    /// The animation the event belongs to.
    std::string_view animationName;
    /// The frame event's name; empty for the other types.
    std::string_view name;
    Armature* armature = nullptr;
};

} // namespace engine
