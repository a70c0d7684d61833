/*
 * Steps a cursor through the points by index and reads the object under it through its handle, so
 * a destroyed point yields null or no value.
 */
#include "enemies/effects/Trail.h"

namespace game {

bool Trail::HasNextPoint() const {
    // With no points, -1 + 1 < 0 is false, so an empty trail ends at once.
    return currentPointIndex + 1 < static_cast<int>(Points.size());
}

engine::GameObject* Trail::GetNextPoint() {
    if (!HasNextPoint())
        return nullptr;
    // The cursor moves even onto a destroyed point, so null alone does not mean the end;
    // HasNextPoint tells.
    ++currentPointIndex;
    return CurrentPoint();
}

engine::GameObject* Trail::CurrentPoint() const {
    if (currentPointIndex < 0 || currentPointIndex >= static_cast<int>(Points.size()))
        return nullptr;
    return Points[static_cast<size_t>(currentPointIndex)].Get();
}

std::optional<std::string> Trail::GetCurrentPointTag() const {
    if (engine::GameObject* point = CurrentPoint())
        return point->tag();
    return std::nullopt;
}

std::optional<std::string> Trail::GetCurrentPointName() const {
    if (engine::GameObject* point = CurrentPoint())
        return point->name();
    return std::nullopt;
}

void Trail::SetIdentificationNumber(const std::string& identificationNumber) {
    // A second call appends again.
    for (const engine::Handle<engine::GameObject>& handle : Points)
        if (engine::GameObject* point = handle.Get())
            point->SetName(point->name() + identificationNumber);
}

} // namespace game
