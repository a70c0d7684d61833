#pragma once
// State of the rate-the-app popup, kept in the settings file.

#include <nlohmann/json_fwd.hpp>

namespace game {

class RateUsInfo {
public:
    static constexpr const char* TAG = "RateUsInfo";

    /// The popup has been shown at least once.
    bool HasBeenAskedForRatingUs{false};
    /// False once the player asked not to be asked again.
    bool KeepAsking{false};
    bool HasRatedApp{false};
    /// Counted only after a first popup.
    int NumberOfLevelsCompletedSinceLastPopup{0};

    void FromJson(const nlohmann::json& json);
    nlohmann::ordered_json ToJson() const;
};

} // namespace game
