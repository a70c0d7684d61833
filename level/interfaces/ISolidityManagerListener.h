#pragma once
// Told when the tower's solidity runs out.

namespace game {

class ISolidityManagerListener {
public:
    virtual ~ISolidityManagerListener() = default;
    virtual void OnSolidityPointsEmpty() = 0;
};

} // namespace game
