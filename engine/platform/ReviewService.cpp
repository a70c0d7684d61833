/*
 * Keeps one review service choice per engine: Instance answers with the service that was set, or
 * else builds the desktop one and reuses it.
 */
#include "engine/platform/ReviewService.h"

#include "engine/core/Engine.h"
#include "engine/platform/DesktopReviewService.h"

namespace engine {

namespace {
struct ReviewServiceSlot {
    ReviewService* given = nullptr;
    // Owned here, unlike given, whose owner must keep it alive for as long as it is set.
    std::unique_ptr<DesktopReviewService> standIn;
};
} // namespace

ReviewService& ReviewService::Instance() {
    auto& slot = Engine::Current().Local<ReviewServiceSlot>();
    if (slot.given != nullptr)
        return *slot.given;
    if (!slot.standIn)
        slot.standIn = std::make_unique<DesktopReviewService>();
    return *slot.standIn;
}

void ReviewService::SetInstance(ReviewService* service) {
    Engine::Current().Local<ReviewServiceSlot>().given = service;
}

} // namespace engine
