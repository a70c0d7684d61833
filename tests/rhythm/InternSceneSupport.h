/*
 * Extends the intern fixture so a test can put real template instances in the scene with one call.
 * Set-up registers the templates first, since every builder looks its template up by path and a
 * missing one fails the test's expectation. Bubbles share one canvas, created at the first
 * request, while the intern is placed without a parent. The builders don't tick, so a test runs
 * its own frames afterwards.
 */
#pragma once
// Builds the intern's pieces for the tests from the registered templates: the intern in the world,
// its speech bubble and the pointing hand on an overlay canvas, in the language asked for.

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "frame/text/LocalizationManager.h"
#include "frame/text/LocalizedTextMesh.h"
#include "rhythm/intern/HandAssistantManager.h"
#include "rhythm/intern/InternAssistantAnimation.h"
#include "rhythm/intern/InternAssistantManager.h"
#include "rhythm/intern/InternAssistantMessageView.h"
#include "rhythm/intern/InternTemplates.h"
#include "tests/rhythm/InternTestFixture.h"

#include <string>

namespace game::testing {

class InternSceneTest : public InternTest {
protected:
    void SetUp() override {
        InternTest::SetUp();
        InternTemplates::Register();
        // The language lives in a shared instance, so it is set again here for tests that follow
        // one that chose French.
        LocalizationManager::Instance().SetLanguage(SystemLanguage::English);
    }

    engine::GameObject* Instantiate(const char* path, engine::Transform* parent = nullptr) {
        const engine::Template* tmpl = engine::Templates::Instance().Find(path);
        EXPECT_NE(tmpl, nullptr) << path;
        return tmpl != nullptr ? engine::Instantiate(*tmpl, parent) : nullptr;
    }

    engine::Canvas* Canvas() {
        if (canvas == nullptr) {
            engine::GameObject* go = engine::GameObject::Create("Canvas");
            go->AddComponent<engine::RectTransform>();
            canvas = go->AddComponent<engine::Canvas>();
        }
        return canvas;
    }

    /// The bubble on the overlay canvas, its lower edge `y` canvas units above the screen's middle.
    InternAssistantMessageView* MakeBubble(float y = 0.0f, bool tailOnLeft = true) {
        engine::GameObject* go =
            Instantiate(tailOnLeft ? InternTemplates::SPEECH_BUBBLE : InternTemplates::SPEECH_BUBBLE_RIGHT,
                        &Canvas()->transform());
        go->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, y});
        return go->GetComponent<InternAssistantMessageView>();
    }

    InternAssistantManager* MakeIntern(float viewportY = 0.3f) {
        // The viewport height is assigned while this scope is still open; it closes only on
        // return, after the component has its value.
        engine::ConstructionScope scope;
        engine::GameObject* go = Instantiate(InternTemplates::INTERN);
        go->GetComponent<InternAssistantAnimation>()->TargetViewportYPosition = viewportY;
        return go->GetComponent<InternAssistantManager>();
    }

    // Null when the view has no message text; the tests here dereference the result directly, so
    // they need a built bubble.
    static engine::RichText* TextOf(InternAssistantMessageView& view) {
        LocalizedTextMesh* mesh = view.GetMessageText();
        return mesh != nullptr ? mesh->GetTextElement() : nullptr;
    }

    static std::string Translation(const std::string& key) {
        return LocalizationManager::Instance().GetText(key);
    }

    engine::Canvas* canvas = nullptr;
};

} // namespace game::testing
