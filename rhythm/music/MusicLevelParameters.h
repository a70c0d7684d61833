#pragma once
// The music parameters of a level, a record with no field yet: nothing builds or reads one.

namespace game {

struct MusicLevelParameters {};

} // namespace game
