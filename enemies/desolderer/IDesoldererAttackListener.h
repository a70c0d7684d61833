#pragma once
// What a desolderer's attack detector tells its body: it touched the scaffolding.

namespace game {

class IDesoldererAttackListener {
public:
    virtual ~IDesoldererAttackListener() = default;
    virtual void OnAttackTargetTouched() = 0;
};

} // namespace game
