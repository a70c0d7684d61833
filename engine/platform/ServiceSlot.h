#pragma once
// The run's instance of a phone service: the one a test or a port gives, else the desktop
// stand-in, made on first use. One slot per engine.

#include "engine/core/Engine.h"

#include <memory>

namespace engine {

template <class Service, class StandIn> class ServiceSlot {
public:
    static Service& Get() {
        auto& slot = Engine::Current().Local<ServiceSlot>();
        if (slot.given != nullptr)
            return *slot.given;
        if (!slot.standIn)
            slot.standIn = std::make_unique<StandIn>();
        return *slot.standIn;
    }
    /// Not owned; none puts the stand-in back at the next use.
    static void Set(Service* service) { Engine::Current().Local<ServiceSlot>().given = service; }

private:
    Service* given = nullptr;
    std::unique_ptr<StandIn> standIn;
};

} // namespace engine
