#pragma once
// Registers the decor's object templates (clouds, birds, boats, crane parts, smoke ...) with the
// engine's template registry under their location keys ("Decor/Cloud.prefab" ...), which
// content/AddressablesCatalog.json lists with the label "loadedWithLocationKey". Called once at
// start-up, and by tests. Each template is a root on object layer 12 with sprite children on the
// "Default" sorting layer at small orders of their own (a description's orderInLayer is added).

#include <array>
#include <string_view>

namespace game {

class DecorTemplates {
public:
    static constexpr const char* CLOUD = "Decor/Cloud.prefab";
    static constexpr const char* SMALL_CLOUD = "Decor/SmallCloud.prefab";
    static constexpr const char* BIRD = "Decor/Bird.prefab";
    static constexpr const char* GULL = "Decor/Gull.prefab";
    static constexpr const char* BOAT = "Decor/Boat.prefab";
    static constexpr const char* BARGE = "Decor/Barge.prefab";
    static constexpr const char* CRANE = "Decor/Crane.prefab";
    static constexpr const char* CRANE_HOOK = "Decor/CraneHook.prefab";
    static constexpr const char* SMOKE = "Decor/Smoke.prefab";
    static constexpr const char* BALLOON = "Decor/Balloon.prefab";
    static constexpr const char* TRAIN = "Decor/Train.prefab";

    static constexpr std::array<std::string_view, 11> ALL{CLOUD, SMALL_CLOUD, BIRD,  GULL,    BOAT, BARGE,
                                                          CRANE, CRANE_HOOK,  SMOKE, BALLOON, TRAIN};

    static void Register();
};

} // namespace game
