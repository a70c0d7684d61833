#pragma once
// A write the system refuses fails instead of ending the process: a pipe whose reader has gone (the
// game's output piped into a command that ended) and a file grown to the process's file-size limit
// would each send a signal whose default ends the game. Every writer already handles a failed write
// (a log line is dropped, a save keeps its old file), while the signal would end a level and lose
// its result.

namespace engine {

class WriteSignals {
public:
    /// From now on, for the whole process.
    static void Ignore();
};

} // namespace engine
