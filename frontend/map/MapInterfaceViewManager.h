#pragma once
// The map's heads-up display: the medals won against the total, the switch between the regular and
// the hard campaign (locked until level 1 of the hard campaign has its medals), the back button, and
// the hard campaign's dressing: lightning on the borders now and then, three groups of smoke and a
// tinting overlay.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

#include <vector>

namespace engine {
class GameObject;
class Image;
class RichText;
} // namespace engine

namespace game {

class HardModeMapBottomFx;
class HardModeMapSmokeFx;
class HardModeMapTopFx;
class IMapInterfaceViewManager;
class LevelsProgressionManager;
class LocalizedTextMesh;

class MapInterfaceViewManager : public engine::Component {
public:
    static constexpr const char* TAG = "MapInterfaceViewManager";
    static constexpr const char* SPRITE_HARD = "UI/Map/DifficultyHard";
    static constexpr const char* SPRITE_REGULAR = "UI/Map/DifficultyRegular";
    static constexpr const char* KEY_HARD = "HardMode";
    static constexpr const char* KEY_REGULAR = "RegularMode";

    /// Set in the scene.
    engine::Handle<engine::GameObject> WonMedalsCountGameObject;
    engine::Handle<engine::GameObject> TotalMedalsCountGameObject;
    engine::Handle<engine::GameObject> ModeDetailsGameObject;
    engine::Handle<engine::GameObject> SwitchDifficultyButtonGameObject;
    /// The hard campaign's borders, lit by the lightning.
    engine::Handle<game::HardModeMapBottomFx> HardModeMapBottomFx;
    engine::Handle<game::HardModeMapTopFx> HardModeMapTopFx;
    /// The hard campaign's three groups of smoke; each shows all its smokes but one.
    std::vector<engine::Handle<HardModeMapSmokeFx>> HardModeMapTopSmokeFx;
    std::vector<engine::Handle<HardModeMapSmokeFx>> HardModeMapBottomLeftSmokeFx;
    std::vector<engine::Handle<HardModeMapSmokeFx>> HardModeMapBottomRightSmokeFx;
    engine::Handle<engine::Image> HardModeOverlay;

    IMapInterfaceViewManager* Listener = nullptr;

    void OnStart() override;

    void OnSwitchDifficultyButtonClicked();
    void OnBackButtonClicked();

    bool IsNextModeLocked() const { return nextModeLocked; }
    bool IsHardModeShown() const { return hardModeShown; }

private:
    void SetUnlockedDifficultyButton();
    void EnableHardMode();
    void DisableHardMode();
    /// Lights the borders now and then while the hard campaign shows.
    engine::Routine Lightning();
    engine::Routine BounceModeText();
    void ShowBorders();

    engine::Handle<engine::RichText> wonMedalsCount;
    engine::Handle<engine::RichText> totalMedalsCount;
    engine::Handle<LocalizedTextMesh> modeDetailsTMP;
    engine::Handle<engine::Image> switchDifficultyImage;
    LevelsProgressionManager* levelsProgressionManager = nullptr;
    bool nextModeLocked = true;
    bool hardModeShown = false;
    bool bouncing = false;
};

} // namespace game
