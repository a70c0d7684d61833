#pragma once
// The worker manager's call upward, to the construction site.

namespace game {

class Worker;

class IWorkerManagerListener {
public:
    virtual ~IWorkerManagerListener() = default;
    /// The finger tapped this worker; the level judges the tap.
    virtual void OnWorkerTap(Worker* worker) = 0;
};

} // namespace game
