#pragma once
// The row of lamps of an EMP machine: the first nbEmpLoadsRemaining lamps are lit. The number of
// lamps is the machine's capacity.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <vector>

namespace game {

class EmpLoad;

class EmpLoadsIndicator : public engine::Component {
public:
    /// Seconds the spent lamp takes to give its scale back when it swaps with a growing one.
    static constexpr float SWAP_SCALE_DURATION = 0.05f;

    /// The lamps in the row's order (set by the template).
    std::vector<engine::Handle<EmpLoad>> EmpLoads;

    /// Number of lamps.
    int GetCount() const { return static_cast<int>(EmpLoads.size()); }
    /// Lamps drawn as on.
    int nbEmpLoadsRemaining() const { return nbEmpLoadsRemaining_; }

    /// Lights the next lamp, when not all are on.
    void AddLoad(float duration);
    /// Puts out the last lit lamp; a lamp growing next to it takes its place (see the .cpp).
    void RemoveLoad(float duration);
    /// The next unlit lamp grows over `duration` seconds.
    void ShowEmpLoadRegeneration(float duration);

    void OnStart() override;

private:
    EmpLoad* LoadAt(int index) const;

    int nbEmpLoadsRemaining_ = 0;
    bool started = false;
};

} // namespace game
