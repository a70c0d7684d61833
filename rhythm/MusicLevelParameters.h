#pragma once
// Parameters of a level's music; it has none yet, and nothing reads or builds it.

namespace game {

struct MusicLevelParameters {};

} // namespace game
