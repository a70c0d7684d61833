#pragma once
// An ordered list of scene points walked with a cursor, such as the road the map's robot takes from
// one level to the next.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

class Trail : public engine::Component {
public:
    /// Set in the scene, in walking order.
    std::vector<engine::Handle<engine::GameObject>> Points;

    bool HasNextPoint() const;
    /// Moves the cursor to the next point and returns it; null, with the cursor left, at the end.
    /// A point destroyed since the scene was built also comes back null.
    engine::GameObject* GetNextPoint();
    /// The tag and the name of the point under the cursor; none before the first GetNextPoint or
    /// when that point is gone.
    std::optional<std::string> GetCurrentPointTag() const;
    std::optional<std::string> GetCurrentPointName() const;
    /// Appends the text to every point's name, so that two copies of one trail tell their points apart.
    void SetIdentificationNumber(const std::string& identificationNumber);

    int CurrentPointIndex() const { return currentPointIndex; }

private:
    engine::GameObject* CurrentPoint() const;

    int currentPointIndex = -1;
};

} // namespace game
