/*
 * Poses the intern, the training view and the pointing hand together, lets their movements run for
 * 1.2 seconds and saves a picture to look at; it checks nothing by itself.
 */
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/rhythm/InternSceneSupport.h"
#include "rhythm/TrainingView.h"
namespace game::testing {
TEST_F(InternSceneTest, ZzScratchTrainingLook) {
    AddRenderer(); AddMainCamera();
    InternAssistantManager* intern = MakeIntern(0.25f);
    engine::GameObject* view = Instantiate(InternTemplates::TRAINING_VIEW, &Canvas()->transform());
    engine::GameObject* hand = Instantiate(InternTemplates::POINTING_HAND, &Canvas()->transform());
    hand->GetComponent<engine::RectTransform>()->SetAnchoredPosition({300, -500});
    Tick();
    intern->MoveIn({});
    intern->ShowInstrument({});
    view->GetComponent<TrainingView>()->DisplayIntroductionStep(3);
    TickSeconds(1.2f);
    // Requested before the last tick, so that one more frame runs to take it.
    renderer->RequestScreenshot("/tmp/training-look.png");
    Tick();
}
}
