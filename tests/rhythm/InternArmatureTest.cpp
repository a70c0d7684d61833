#include "engine/anim/Armature.h"
#include "engine/core/GameObject.h"
#include "rhythm/InternAssistantAnimation.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/rhythm/InternTestFixture.h"

namespace game::testing {
namespace {

class InternArmatureTest : public InternTest {};

TEST_F(InternArmatureTest, Poses) {
    AddRenderer();
    AddMainCamera();
    engine::GameObject* go = engine::GameObject::Create("Intern");
    auto* anim = go->AddComponent<InternAssistantAnimation>();
    anim->TargetViewportYPosition = 0.3f;
    Tick();
    engine::Armature* arm = anim->GetArmature();
    ASSERT_NE(arm, nullptr);
    arm->transform().SetPosition({0, -4, 1});
    const char* names[] = {"idle_normal01", "idle_normal02", "rhythm_start", "rhythm", "rhythm_end", "rhythm_setback"};
    float at[] = {0.5f, 1.0f, 0.9f, 0.7f, 0.2f, 0.2f};
    for (int i = 0; i < 6; ++i) {
        arm->Play(names[i], 0);
        TickSeconds(at[i]);
        renderer->RequestScreenshot(std::string("/tmp/intern-") + names[i] + ".png");
        Tick();
    }
    for (int k = 0; k < 5; ++k) {
        engine::AnimationConfig c; c.animation = "rhythm"; c.position = k * 0.2f; c.timeScale = 0;
        arm->Play(c);
        Tick();
        renderer->RequestScreenshot("/tmp/intern-rhythm-" + std::to_string(k) + ".png");
        Tick();
    }
}

} // namespace
} // namespace game::testing
