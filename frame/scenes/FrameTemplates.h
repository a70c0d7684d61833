#pragma once
// Registers the object templates of the game frame ("TransitionCanvas") with the engine's
// template registry. Called once at start-up, and by tests.

namespace game {

class FrameTemplates {
public:
    static void Register();
};

} // namespace game
