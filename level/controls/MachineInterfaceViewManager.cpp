/*
 * Slides the two frame containers with tweens, chains the fever effects and works out how much of
 * the screen the frame covers. ShowFever attaches this object to the banner effect, whose first
 * trigger pops in the fever text. The margins compare each container with its starting local y,
 * which is stored once by whichever step comes first. ShowBottomInterface relies on the place
 * where ClearBottomInterface left the container.
 */
#include "level/controls/MachineInterfaceViewManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "frame/cameras/ViewportUtils.h"
#include "level/controls/FeverComboFx.h"
#include "level/controls/FeverTextFx.h"
#include "level/controls/PopInFeedbackView.h"

#include <cmath>

namespace game {
namespace {

engine::RectTransform* RectOf(const engine::Handle<engine::GameObject>& handle) {
    engine::GameObject* go = handle.Get();
    return go != nullptr ? go->GetComponent<engine::RectTransform>() : nullptr;
}

/// Tweens the anchored y of a rectangle, on game time, dying with its object.
std::shared_ptr<engine::Tweener> MoveAnchoredY(engine::RectTransform& rect, float y, float duration) {
    engine::RectTransform* r = &rect;
    auto tween = engine::Tweens::To([r] { return r->anchoredPosition().y; },
                                    [r](float v) {
                                        // Reads x anew at each step, so a change of x made
                                        // elsewhere during the tween is kept.
                                        r->SetAnchoredPosition({r->anchoredPosition().x, v});
                                    },
                                    y, duration);
    // Both lambdas hold a raw pointer, so the tween must not outlive the rectangle's object.
    tween->SetTarget(&rect.gameObject());
    return tween;
}

} // namespace

void MachineInterfaceViewManager::OnCreate() {
    if (engine::GameObject* go = FeverLightningsFxGameObject.Get())
        feverLightningsFx = go->GetComponent<FeverComboFx>();
    if (engine::GameObject* go = FeverTextFxGameObject.Get())
        feverTextFx = go->GetComponent<FeverTextFx>();
    if (engine::GameObject* go = FeverTextGameObject.Get())
        feverText = go->GetComponent<PopInFeedbackView>();
}

void MachineInterfaceViewManager::OnStart() {
    RememberInitialPositions();
}

void MachineInterfaceViewManager::RememberInitialPositions() {
    // The controls ask for the margins in their own start step, which may come first.
    if (initialPositionsKnown)
        return;
    initialPositionsKnown = true;
    if (engine::GameObject* top = TopContainerGameObject.Get())
        initialTopContainerLocalY_ = top->transform().localPosition().y;
    if (engine::GameObject* bottom = BottomContainerGameObject.Get())
        initialBottomContainerLocalY_ = bottom->transform().localPosition().y;
}

void MachineInterfaceViewManager::OnDestroy() {
    // The effect may outlive this object and would be left with a dangling pointer. A listener
    // that someone else has set since is kept.
    if (FeverTextFx* fx = feverTextFx.Get(); fx != nullptr && fx->Listener == this)
        fx->Listener = nullptr;
}

void MachineInterfaceViewManager::ShowFever() {
    if (FeverTextFx* fx = feverTextFx.Get()) {
        // Attached before Show, so that a trigger raised from the very start already reaches this
        // object.
        fx->Listener = this;
        fx->Show();
    }
    if (FeverComboFx* fx = feverLightningsFx.Get())
        fx->Show();
}

void MachineInterfaceViewManager::HideFever() {
    if (FeverTextFx* fx = feverTextFx.Get())
        fx->Hide();
    if (FeverComboFx* fx = feverLightningsFx.Get())
        fx->Hide();
}

void MachineInterfaceViewManager::ShowFeverText() {
    engine::GameObject* text = FeverTextGameObject.Get();
    PopInFeedbackView* popIn = feverText.Get();
    if (text == nullptr || popIn == nullptr)
        return;
    text->SetActive(true);
    // Taken before the pop-in moves the text, so that the callback can put it back for the next
    // showing.
    const engine::Vec3 remembered = text->transform().localPosition();
    engine::Handle<engine::GameObject> handle(text);
    popIn->ShowAndMove(remembered.xy(), [handle, remembered] {
        engine::GameObject* go = handle.Get();
        if (go == nullptr)
            return;
        // Hidden first, so that the jump back to the starting place and scale isn't seen.
        go->SetActive(false);
        go->transform().SetLocalPosition(remembered);
        go->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    });
}

bool MachineInterfaceViewManager::IsFeverBannerShown() const {
    const engine::GameObject* banner = FeverTextFxGameObject.Get();
    const engine::Image* image = banner != nullptr ? banner->GetComponent<engine::Image>() : nullptr;
    const engine::GameObject* text = FeverTextGameObject.Get();
    // The text is active from ShowFeverText until its callback, so this can stay true after the
    // banner image has gone.
    return (image != nullptr && image->isActiveAndEnabled()) ||
           (text != nullptr && text->activeInHierarchy());
}

void MachineInterfaceViewManager::ShowHalos() {
    if (engine::GameObject* halo = BottomHaloGameObject.Get())
        halo->SetActive(true);
}

void MachineInterfaceViewManager::Shift(const engine::Handle<engine::GameObject>& containerObject,
                                        const engine::Handle<engine::GameObject>& frameObject,
                                        float direction) {
    // Must come before the move, or a shift made ahead of OnStart would have its moved place
    // stored as the start.
    RememberInitialPositions();
    engine::GameObject* container = containerObject.Get();
    engine::RectTransform* frame = RectOf(frameObject);
    if (container == nullptr || frame == nullptr)
        return;
    // Starts from the current y, so repeated shifts add up. A frame 200 high moves a container at
    // y 50 to 170 when going up, or to -70 when going down.
    const float y =
        container->transform().localPosition().y + direction * SHIFT_FACTOR * frame->rect().height;
    engine::Tweens::MoveLocalY(container->transform(), y, RemoveInterfaceDuration)
        ->SetEase(RemoveInterfaceEase);
}

void MachineInterfaceViewManager::ShiftTopInterfaceUp() {
    Shift(TopContainerGameObject, TopGameObject, 1.0f);
}

void MachineInterfaceViewManager::ShiftBottomInterfaceDown() {
    Shift(BottomContainerGameObject, BottomGameObject, -1.0f);
}

void MachineInterfaceViewManager::ClearBottomInterface() {
    RememberInitialPositions();
    engine::RectTransform* container = RectOf(BottomContainerGameObject);
    if (container == nullptr)
        return;
    // Expects the container in its shown place, as the target comes from the current y. With a
    // rectangle y of -100 and an anchored y of 20 it slides to -120.
    const float y = -(std::fabs(container->rect().y) + container->anchoredPosition().y);
    MoveAnchoredY(*container, y, RemoveInterfaceDuration)->SetEase(RemoveInterfaceEase);
}

void MachineInterfaceViewManager::ShowBottomInterface(std::function<void()> callback) {
    engine::RectTransform* container = RectOf(BottomContainerGameObject);
    // With nothing to slide, the callback runs at once, so a caller waiting for it still goes on.
    if (container == nullptr) {
        if (callback)
            callback();
        return;
    }
    // Undoes ClearBottomInterface: a rectangle y of -100 and an anchored y of -120 give 20, the
    // place before the clear. It needs that slide to have ended, since a y read halfway gives
    // another target.
    const float y = std::fabs(std::fabs(container->rect().y) + container->anchoredPosition().y);
    auto tween = MoveAnchoredY(*container, y, ShowInterfaceDuration)->SetEase(ShowBottomInterfaceEase);
    if (callback)
        tween->OnComplete(std::move(callback));
}

float MachineInterfaceViewManager::FrameHeightInPixels(engine::GameObject* frame) {
    auto* rect = frame != nullptr ? frame->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr || rect->rect().width <= 0.0f)
        return 0.0f;
    // Takes the frame's width as the full screen width: a frame of 1000 by 200 on a screen 1080
    // pixels wide covers 216 pixels in height.
    return rect->rect().height * ViewportUtils::GetCameraScreenSize().x / rect->rect().width;
}

float MachineInterfaceViewManager::GetTopMargin() {
    RememberInitialPositions();
    engine::GameObject* frame = TopGameObject.Get();
    engine::GameObject* container = TopContainerGameObject.Get();
    if (frame == nullptr)
        return 0.0f;
    // Read from the live position, so the margin changes from frame to frame during a slide. A
    // missing container counts as not moved.
    const float movedUp =
        container != nullptr ? container->transform().localPosition().y - initialTopContainerLocalY_ : 0.0f;
    return FrameHeightInPixels(frame) - movedUp;
}

float MachineInterfaceViewManager::GetBottomMargin() {
    RememberInitialPositions();
    engine::GameObject* frame = BottomGameObject.Get();
    engine::GameObject* container = BottomContainerGameObject.Get();
    if (frame == nullptr)
        return 0.0f;
    // The sign is the reverse of the top margin's, since this container leaves downwards.
    const float movedDown = container != nullptr
                                ? initialBottomContainerLocalY_ - container->transform().localPosition().y
                                : 0.0f;
    return FrameHeightInPixels(frame) - movedDown;
}

void MachineInterfaceViewManager::OnFxFirstTriggerReached(AbstractFx* /*fx*/) {
    ShowFeverText();
}

// Nothing to do here: the fever text is hidden by its own pop-in callback.
void MachineInterfaceViewManager::OnFxEnded(AbstractFx* /*fx*/) {}

} // namespace game
