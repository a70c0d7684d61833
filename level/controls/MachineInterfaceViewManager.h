#pragma once
// The machine frame of the heads-up display: the top container (time, score, combo) and the bottom
// container (pause button and gauges) that slide out of view and back, the fever lightnings and
// banner with the popping fever text, and the margins the frame leaves to the play area. Every
// tween runs on game time.
//
// Scene set-up: the containers and frames are RectTransform objects under the level canvas; the
// fever effects carry a FeverComboFx and a FeverTextFx, the fever text a PopInFeedbackView.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "frame/fx/IIntermediateTriggerFxListener.h"
#include "level/controls/FeverComboFx.h"
#include "level/controls/FeverTextFx.h"
#include "level/controls/PopInFeedbackView.h"

#include <functional>

namespace engine {
class GameObject;
}

namespace game {

class FeverComboFx;
class FeverTextFx;
class PopInFeedbackView;

class MachineInterfaceViewManager : public engine::Component, public IIntermediateTriggerFxListener {
public:
    /// Share of a frame's height that the shifts move its container by.
    static constexpr float SHIFT_FACTOR = 3.0f / 5.0f;

    // Set in the scene.
    engine::Handle<engine::GameObject> TopContainerGameObject;
    engine::Handle<engine::GameObject> BottomContainerGameObject;
    engine::Handle<engine::GameObject> TopGameObject;
    engine::Handle<engine::GameObject> BottomGameObject;
    engine::Handle<engine::GameObject> BottomHaloGameObject;
    engine::Handle<engine::GameObject> FeverLightningsFxGameObject;
    engine::Handle<engine::GameObject> FeverTextFxGameObject;
    engine::Handle<engine::GameObject> FeverTextGameObject;
    float RemoveInterfaceDuration = 0.5f;
    engine::Ease RemoveInterfaceEase = engine::Ease::OutBack;
    float ShowInterfaceDuration = 1.0f;
    engine::Ease ShowTopInterfaceEase = engine::Ease::OutBack;
    engine::Ease ShowBottomInterfaceEase = engine::Ease::OutBack;

    /// Takes the fever effects and the fever text's pop-in.
    void OnCreate() override;
    /// Remembers the containers' local y.
    void OnStart() override;
    void OnDestroy() override;

    void ShowFever();
    void HideFever();
    void ShowFeverText();
    /// The fever banner or the fever text it pops in is on the screen.
    bool IsFeverBannerShown() const;
    void ShowHalos();
    /// Brings the bottom frame back in (the celebration shows it again).
    void ShowBottomInterface(std::function<void()> callback);
    void ShiftTopInterfaceUp();
    /// Lowers the bottom container by 3/5 of the bottom frame's height.
    void ShiftBottomInterfaceDown();
    /// Slides the bottom container out of view (start of every level).
    void ClearBottomInterface();
    /// Screen pixels the top frame covers, less what it has moved up.
    float GetTopMargin();
    /// Screen pixels the bottom frame covers, less what it has moved down.
    float GetBottomMargin();

    void OnFxFirstTriggerReached(AbstractFx* fx) override;
    void OnFxEnded(AbstractFx* fx) override;

    float initialTopContainerLocalY() const { return initialTopContainerLocalY_; }
    float initialBottomContainerLocalY() const { return initialBottomContainerLocalY_; }

private:
    /// Screen pixels a frame's rectangle height spans at the camera's screen width.
    static float FrameHeightInPixels(engine::GameObject* frame);
    /// Once, before the first move.
    void RememberInitialPositions();
    /// Moves a container's local y by 3/5 of its frame's height, up (+1) or down (-1).
    void Shift(const engine::Handle<engine::GameObject>& containerObject,
               const engine::Handle<engine::GameObject>& frameObject, float direction);

    float initialTopContainerLocalY_ = 0.0f;
    float initialBottomContainerLocalY_ = 0.0f;
    bool initialPositionsKnown = false;
    engine::Handle<FeverComboFx> feverLightningsFx;
    engine::Handle<FeverTextFx> feverTextFx;
    engine::Handle<PopInFeedbackView> feverText;
};

} // namespace game
