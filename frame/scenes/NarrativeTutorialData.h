#pragma once
// The narrative tutorial replay asked for on the map (data asset "CurrentNarrativeTutorial").
// A new record holds NONE; any other type means a replay was asked for.

#include "engine/assets/DataAssets.h"
#include "frame/core/EnumNames.h"

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <utility>

namespace game {

class NarrativeTutorialData : public engine::DataAsset {
public:
    static constexpr const char* NAME = "CurrentNarrativeTutorial";

    enum class Type {
        GAMEPLAY = 0,
        THIEF = 1,
        SNIFFER = 2,
        DUMMY = 3,
        DESOLDERER = 4,
        HORLOBOMB = 5,
        ZAPPER = 6,
        SABOTEUR = 7,
        NONE = 8,
    };

    Type TutorialType = Type::NONE;

    void FromJson(const nlohmann::json& json) override;
};

template <> struct EnumNames<NarrativeTutorialData::Type> {
    using T = NarrativeTutorialData::Type;
    static constexpr std::array<std::pair<T, std::string_view>, 9> values{{
        {T::GAMEPLAY, "GAMEPLAY"},
        {T::THIEF, "THIEF"},
        {T::SNIFFER, "SNIFFER"},
        {T::DUMMY, "DUMMY"},
        {T::DESOLDERER, "DESOLDERER"},
        {T::HORLOBOMB, "HORLOBOMB"},
        {T::ZAPPER, "ZAPPER"},
        {T::SABOTEUR, "SABOTEUR"},
        {T::NONE, "NONE"},
    }};
};

} // namespace game
