#pragma once
// The kind of output the sound goes to, as reported at session start.

namespace game {

enum class AudioDeviceType { UNKNOWN = 0, BLUETOOTH = 1, WIRED = 2, BUILTIN = 3 };

} // namespace game
