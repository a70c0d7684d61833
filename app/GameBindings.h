#pragma once
// Fills the seams that lower layers own with what the layers above provide: the session of the
// run's edition, the rhythmic score helper's session lookup, the frame's sound cues and the games
// platform's managers (games platform, leaderboards, saved game) and the words of the desktop's
// leaderboard screen. Called
// once per engine, after its systems exist and before the first scene.

namespace game {

class GameBindings {
public:
    static void Install();
};

} // namespace game
