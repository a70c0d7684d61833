#pragma once
// Keeps the standard descriptors 0 to 2 taken. A game started with one of them closed (`2>&-`)
// would hand it to the first file it opens: the log would be written into the data folder's lock
// file, or into a save file's temporary while it is open.

namespace engine {

class StandardStreams {
public:
    /// Opens each of the descriptors 0 to 2 that is closed on /dev/null (or, without it, on a pipe
    /// with no other end, which reads as empty and refuses writes). Call before anything is opened.
    static void OpenClosed();
};

} // namespace engine
