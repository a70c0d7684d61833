#pragma once
// One page of the paged tutorial (data asset "TutorialData/" + page name): its title and subtitle,
// an explanation (a type, which picks the attack or the destruction frame, and a message) and an
// instruction (a title, a picture and a message). Every text is a language key; the picture is a
// sprite path.

#include "engine/assets/DataAssets.h"

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace game {

class TutorialData : public engine::DataAsset {
public:
    std::string Title;
    std::string Subtitle;
    std::string ExplanationType;
    std::string ExplanationMessage;
    std::string InstructionTitle;
    std::string InstructionMessage;
    std::string InstructionImage;

    void FromJson(const nlohmann::json& json) override;
};

} // namespace game
