/*
 * Moves two bars a little closer to their targets each frame and loads the home scene at the end
 * of the way out. OnStart resolves the bars and writes the edition line; OnUpdate then follows
 * currentState_, which the quit button and the back key both set to LEAVING. Nothing sets it back,
 * so leaving cannot be cancelled.
 */
#include "frontend/credits/CreditsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "frame/core/BuildConfig.h"
#include "frame/scenes/SceneLoader.h"
#include "frame/text/LocalizationManager.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

engine::Vec2 Towards(engine::Vec2 from, engine::Vec2 to, float f) {
    return {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f};
}

} // namespace

void CreditsManager::OnStart() {
    if (engine::GameObject* top = InterfaceTopGameObject.Get())
        topInterfaceRectTransform = top->GetComponent<engine::RectTransform>();
    if (engine::GameObject* bottom = InterfaceBottomGameObject.Get())
        bottomInterfaceRectTransform = bottom->GetComponent<engine::RectTransform>();
    engine::GameObject* intro = PageIntroGameObject.Get();
    if (intro == nullptr)
        return;
    const std::string text = LocalizationManager::Instance().GetText(
        BuildConfig::IsVeltraneVersion() ? VELTRANE_VERSION_KEY : CLASSIC_VERSION_KEY);
    if (auto* plain = intro->GetComponentInChildren<engine::Text>())
        plain->SetText(text);
    else if (auto* rich = intro->GetComponentInChildren<engine::RichText>())
        rich->SetText(text);
}

void CreditsManager::OnUpdate() {
    SceneBase::OnUpdate();
    engine::RectTransform* top = topInterfaceRectTransform.Get();
    engine::RectTransform* bottom = bottomInterfaceRectTransform.Get();
    if (top == nullptr || bottom == nullptr || leaving)
        return;
    // The share of the remaining way covered this frame, independent of the frame rate: at 30
    // frames a second 1 - 0.9^1 = 0.1, at 60 it is 1 - 0.9^0.5, about 0.051, and two such steps
    // again make 0.1.
    const float f =
        std::clamp(1.0f - std::pow(1.0f - FOLLOW_SHARPNESS, engine::Time::deltaTime() * 30.0f), 0.0f, 1.0f);
    if (currentState_ == State::ARRIVING) {
        // The bar is placed by its middle, so half its height rests it on the edge: 400 gives 200.
        const int h = static_cast<int>(bottom->sizeDelta().y);
        top->SetAnchoredPosition(Towards(top->anchoredPosition(), {0.0f, 0.0f}, f));
        bottom->SetAnchoredPosition(Towards(bottom->anchoredPosition(),
                                            {bottom->anchoredPosition().x, static_cast<float>(h / 2)}, f));
        return;
    }
    const int h = static_cast<int>(top->sizeDelta().y);
    top->SetAnchoredPosition(
        Towards(top->anchoredPosition(), {top->anchoredPosition().x, static_cast<float>(h / 2)}, f));
    bottom->SetAnchoredPosition(Towards(bottom->anchoredPosition(), {0.0f, 0.0f}, f));
    // Each step covers only part of the way, so the bar nears 0 without landing on it; hence the
    // threshold. From 200 it takes 44 steps of 0.1.
    if (bottom->anchoredPosition().y < 2.0f) {
        leaving = true; // one load, though the bar stays below 2 until the scene goes
        sceneLoader.LoadScene(SceneLoader::SCENE_HOME);
    }
}

void CreditsManager::OnQuitClicked() {
    currentState_ = State::LEAVING;
}

void CreditsManager::OnBackPressed() {
    currentState_ = State::LEAVING;
}

} // namespace game
