/*
 * Checks that Quit on a scene controller has the session end reported by the time the exit handler
 * runs, by reading the recorded events inside that handler and again afterwards.
 */
#include "SessionTestFixture.h"
#include "engine/core/GameObject.h"
#include "frame/scenes/SceneBase.h"
#include "frame/services/ISessionManager.h"
#include "frame/services/SessionManagerProvider.h"
#include "services/CrashReportsInitializer.h"

namespace game::testing {
namespace {

class QuittingController : public SceneBase {
public:
    bool HasDoor() override { return false; }
    void OnBackPressed() override {}
};

TEST_F(SessionTest, QuittingTheGameEndsTheSessionFirst) {
    CrashReportsInitializer::Instance().Init();
    analytics->WaitForCheck();
    SessionManagerProvider::Instance().GetSessionManager().CreateSession(false);
    auto* controller = engine::GameObject::Create("Controller")->AddComponent<QuittingController>();
    Tick(30);
    bool quitSeenAtExit = false;
    // The lambda captures the local flag by reference, so the handler is taken off again before
    // the test's scope ends.
    engine::Application::SetExitHandler([&](int) {
        const auto events = Events();
        quitSeenAtExit = !events.empty() && events.back()["event"] == "SessionEnd";
    });
    controller->Quit();
    engine::Application::SetExitHandler(nullptr);
    engine::Application::ResetQuitRequest();
    EXPECT_TRUE(quitSeenAtExit);
    const auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    // The 30 ticks make 0.5 s, so one tick is 1/60 s.
    EXPECT_NEAR(events[0]["parameters"]["Duration"].get<double>(), 0.5, 1e-3);
}

} // namespace
} // namespace game::testing
