#pragma once
// Told when a blast wears the Mk4's armour.

namespace game {

class ISaboteurArmorListener {
public:
    virtual ~ISaboteurArmorListener() = default;
    virtual void OnArmorDamaged() = 0;
};

} // namespace game
