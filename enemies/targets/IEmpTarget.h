#pragma once
// The enemy side of an EMP pulse. A pulse is a circle trigger tagged "Emp" (EmpGenerator); a target
// that sees such a collider enter its own (IsInEmp) calls OnEmpStarted at every contact and
// OnEmpFinished once the effect has run out after the last contact.

#include <string_view>

namespace engine {
class Collider2D;
}

namespace game {

class IEmpTarget {
public:
    /// Tag of the pulse's trigger.
    static constexpr std::string_view EMP_TAG = "Emp";

    virtual ~IEmpTarget() = default;

    /// The reaction to an EMP contact (called at every contact).
    virtual void OnEmpStarted() = 0;
    /// The end of the EMP effect.
    virtual void OnEmpFinished() = 0;

    /// True when the collider is an EMP pulse.
    static bool IsInEmp(const engine::Collider2D& collision);
};

} // namespace game
