#pragma once
// The description of a narrative tutorial; it adds nothing to a playable's.

#include "frame/records/PlayableDescription.h"

#include <nlohmann/json_fwd.hpp>

namespace game {

class NarrativeTutorialDescription : public PlayableDescription {
public:
    void FromJson(const nlohmann::json& json) override;
};

} // namespace game
