#pragma once
// A worker's call upward, to its worker manager.

namespace game {

class Worker;

class IWorkerListener {
public:
    virtual ~IWorkerListener() = default;
    /// The finger tapped the worker.
    virtual void OnWorkerTap(Worker* worker) = 0;
};

} // namespace game
