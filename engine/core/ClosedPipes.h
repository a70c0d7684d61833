#pragma once
// A pipe whose reader has gone (the game's output piped into a command that ended) makes a write
// fail instead of ending the process: every writer already handles a failed write (a log line is
// dropped, a save keeps its old file), while the signal would end a level and lose its result.

namespace engine {

class ClosedPipes {
public:
    /// From now on, for the whole process.
    static void Ignore();
};

} // namespace engine
