#pragma once
// The zapper's sight: a trigger that reports the first point of the site it touches. Only the
// scaffolding counts as the site (the level has no collision matrix to sort it out).
//
// Expects: a trigger collider on its object.

#include "engine/core/Component.h"

namespace game {

class IZapperAttackDetectorListener;

class ZapperAttackDetector : public engine::Component {
public:
    static constexpr const char* SITE_TAG = "Scaffolding";

    IZapperAttackDetectorListener* listener = nullptr;

    void OnTriggerEnter(engine::Collider2D& collision) override;
};

} // namespace game
