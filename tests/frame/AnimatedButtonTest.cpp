// The arm buttons: their swings out and back with the callback after the first turn, the mirrored
// swing from the left, the vertical variants' angles and the joints hung from each other.

#include "frame/widgets/AnimatedButton.h"

#include "WidgetTestSupport.h"
#include "engine/assets/Templates.h"
#include "frame/widgets/BottomAnimatedButton.h"
#include "frame/widgets/MenuButton.h"
#include "frame/widgets/TopAnimatedButton.h"
#include "frame/widgets/WidgetTemplates.h"

#include <string>
#include <vector>

namespace game::testing {
namespace {

// In degrees; the swings add up many small float steps, so exact equality cannot be expected.
constexpr float ANGLE_EPS = 1e-2f;

class ArmButtonTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // Build looks its paths up in the registry that this fills, so it has to come first.
        WidgetTemplates::Register();
        canvas = MakeCanvas();
    }

    // The frame run after instantiating lets the new components start before a test reads the
    // starting angles.
    engine::GameObject* Build(const char* templatePath) {
        const engine::Template* t = engine::Templates::Instance().Find(templatePath);
        EXPECT_NE(t, nullptr) << templatePath;
        engine::GameObject* root = engine::Instantiate(*t, &canvas->transform());
        Frames(1);
        return root;
    }

    // The angle is local, so a joint's own turn is read without the turns of its parents. The
    // checks compare it with the starting angle plus the turn and do no wrapping at 360 degrees. A
    // missing path fails the test and yields 0.
    static float Angle(engine::GameObject* root, const char* path) {
        engine::Transform* t = root->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t == nullptr ? 0.0f : t->localEulerAngles().z;
    }

    // In world space, unlike Angle, so that points under different parents can be compared.
    static engine::Vec3 Position(engine::GameObject* root, const char* path) {
        engine::Transform* t = root->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t == nullptr ? engine::Vec3{} : t->position();
    }

    engine::Canvas* canvas = nullptr;
};

// Paths from the button's root. The three screw points are siblings under that root and not nested
// in each other, so a joint does not follow the one before it through the hierarchy alone.
constexpr const char* BACK_ARM = "BackScrewPoint/BackArm";
constexpr const char* FRONT_ARM = "FrontScrewPoint/FrontArm";
constexpr const char* BUTTON = "ButtonScrewPoint/Button";

struct SideCase {
    const char* name;
    const char* templatePath;
    float sign; // -1 from the right (turns clockwise out), +1 from the left
};

// GoogleTest finds this overload by the argument's namespace and prints the case's name in place
// of its raw bytes.
void PrintTo(const SideCase& c, std::ostream* os) {
    *os << c.name;
}

// ArmButtonTest already derives from the test base, so the parameter comes in through
// WithParamInterface.
class SideArmTest : public ArmButtonTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(SideArmTest, ShowSwingsOutOnceCallingBackAfterTheFirstTurnAndHideBringsItBack) {
    const SideCase& c = GetParam();
    engine::GameObject* root = Build(c.templatePath);
    auto* arm = root->GetComponent<AnimatedButton>();
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->FromLeft, c.sign > 0.0f);
    // All later angles are measured from these, which keeps the checks independent of each
    // template's starting pose.
    const float back0 = Angle(root, BACK_ARM), front0 = Angle(root, FRONT_ARM), button0 = Angle(root, BUTTON);

    std::vector<std::string> calls;
    // Filled by reference from inside the callback, so it has to live until the swing is over.
    float atCallback[3] = {};
    arm->Show([&] {
        calls.push_back("shown");
        atCallback[0] = Angle(root, BACK_ARM);
        atCallback[1] = Angle(root, FRONT_ARM);
        atCallback[2] = Angle(root, BUTTON);
    });
    EXPECT_TRUE(arm->IsShown());
    // Already counted as shown, so this call is ignored along with its callback; the text "second
    // show" must never turn up in the list.
    arm->Show([&] { calls.push_back("second show"); });

    // The checks at 0.45 s and 0.55 s enclose the moment of the callback.
    Seconds(0.45f);
    EXPECT_TRUE(calls.empty());
    Seconds(0.1f);
    ASSERT_EQ(calls, std::vector<std::string>{"shown"});
    // The first, straight turns are over when the callback runs.
    EXPECT_NEAR(atCallback[0], back0 + c.sign * 50.0f, ANGLE_EPS);
    EXPECT_NEAR(atCallback[1], front0 + c.sign * 80.0f, ANGLE_EPS);
    EXPECT_NEAR(atCallback[2], button0 + c.sign * 195.0f, ANGLE_EPS);

    Seconds(1.0f);
    // The second turns add 5, 28 and 40 degrees to the first: 50 + 5 = 55, 80 + 28 = 108 and 195 +
    // 40 = 235. From the right the sign makes them all negative.
    EXPECT_NEAR(Angle(root, BACK_ARM), back0 + c.sign * 55.0f, ANGLE_EPS);
    EXPECT_NEAR(Angle(root, FRONT_ARM), front0 + c.sign * 108.0f, ANGLE_EPS);
    EXPECT_NEAR(Angle(root, BUTTON), button0 + c.sign * 235.0f, ANGLE_EPS);
    EXPECT_EQ(calls.size(), 1u);

    arm->Hide([&] { calls.push_back("hidden"); });
    EXPECT_FALSE(arm->IsShown());
    // Ignored like the second show, because the first Hide has already changed the state, well
    // before the swing back ends.
    arm->Hide([&] { calls.push_back("second hide"); });
    Seconds(1.6f);
    EXPECT_EQ(calls, (std::vector<std::string>{"shown", "hidden"}));
    EXPECT_NEAR(Angle(root, BACK_ARM), back0, ANGLE_EPS);
    EXPECT_NEAR(Angle(root, FRONT_ARM), front0, ANGLE_EPS);
    EXPECT_NEAR(Angle(root, BUTTON), button0, ANGLE_EPS);
}

// The lambda turns each case's name into the suffix of its test, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Sides, SideArmTest,
                         ::testing::Values(SideCase{"FromTheRight", WidgetTemplates::ANIMATED_BUTTON, -1.0f},
                                           SideCase{"FromTheLeft", WidgetTemplates::ANIMATED_BUTTON_FROM_LEFT,
                                                    1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArmButtonTest, HideOnAHiddenButtonDoesNothingAndNeverCallsBack) {
    engine::GameObject* root = Build(WidgetTemplates::ANIMATED_BUTTON);
    auto* arm = root->GetComponent<AnimatedButton>();
    const float back0 = Angle(root, BACK_ARM);
    int calls = 0;
    arm->Hide([&] { ++calls; });
    Seconds(2.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(arm->IsShown());
    // The ignored Hide must not even have created an animation.
    EXPECT_EQ(arm->animationSequence(), nullptr);
    EXPECT_FLOAT_EQ(Angle(root, BACK_ARM), back0);
}

TEST_F(ArmButtonTest, AHideDuringTheShowIsNotCutShortAndBothAddUpToTheStartingPose) {
    engine::GameObject* root = Build(WidgetTemplates::ANIMATED_BUTTON);
    auto* arm = root->GetComponent<AnimatedButton>();
    const float back0 = Angle(root, BACK_ARM), front0 = Angle(root, FRONT_ARM), button0 = Angle(root, BUTTON);
    std::vector<std::string> calls;
    arm->Show([&] { calls.push_back("shown"); });
    Seconds(0.3f);
    // At 0.3 s the show has not yet reached its callback, so the two swings overlap. Turns are
    // relative: what is left of the show still runs while the hide turns the other way, and the
    // sums cancel, as in -55 + 55 = 0 for the back arm.
    arm->Hide([&] { calls.push_back("hidden"); });
    Seconds(2.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"shown", "hidden"}));
    EXPECT_NEAR(Angle(root, BACK_ARM), back0, ANGLE_EPS);
    EXPECT_NEAR(Angle(root, FRONT_ARM), front0, ANGLE_EPS);
    EXPECT_NEAR(Angle(root, BUTTON), button0, ANGLE_EPS);
}

TEST_F(ArmButtonTest, StopAnimationFreezesTheSwingWithoutItsCallback) {
    engine::GameObject* root = Build(WidgetTemplates::ANIMATED_BUTTON);
    auto* arm = root->GetComponent<AnimatedButton>();
    int calls = 0;
    arm->Show([&] { ++calls; });
    // Before the callback is due at about 0.5 s, so a count of 0 later on shows that stopping
    // dropped it.
    Seconds(0.2f);
    arm->StopAnimation();
    EXPECT_EQ(arm->animationSequence(), nullptr);
    const float frozen = Angle(root, BUTTON);
    Seconds(1.5f);
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(Angle(root, BUTTON), frozen);
    // Stopping freezes the pose but leaves the shown state as Show set it.
    EXPECT_TRUE(arm->IsShown());
}

TEST_F(ArmButtonTest, EverySegmentHangsFromTheNutOfTheOneBeforeThroughoutTheSwing) {
    engine::GameObject* root = Build(WidgetTemplates::ANIMATED_BUTTON);
    root->GetComponent<AnimatedButton>()->Show();
    // Six samples, from 0.25 s to 1.5 s, check the joints during the swing and not just at its
    // ends. Each screw point has to be moved to the nut before it on every step, since the
    // hierarchy does not do so.
    for (int i = 0; i < 6; ++i) {
        Seconds(0.25f);
        const engine::Vec3 backNut = Position(root, "BackScrewPoint/BackArm/BackNutPoint");
        const engine::Vec3 frontScrew = Position(root, "FrontScrewPoint");
        const engine::Vec3 frontNut = Position(root, "FrontScrewPoint/FrontArm/FrontNutPoint");
        const engine::Vec3 buttonScrew = Position(root, "ButtonScrewPoint");
        EXPECT_NEAR(frontScrew.x, backNut.x, 1e-2f);
        EXPECT_NEAR(frontScrew.y, backNut.y, 1e-2f);
        EXPECT_NEAR(buttonScrew.x, frontNut.x, 1e-2f);
        EXPECT_NEAR(buttonScrew.y, frontNut.y, 1e-2f);
    }
    // Shown, the arm from the right reaches in to the left and the plate below its mount.
    const engine::Vec3 mount = root->transform().position();
    const engine::Vec3 plate = Position(root, BUTTON);
    EXPECT_LT(plate.x, mount.x - 300.0f);
    EXPECT_LT(plate.y, mount.y);
}

TEST_F(ArmButtonTest, TheButtonIsAMenuButtonThatTheFingerReaches) {
    engine::GameObject* root = Build(WidgetTemplates::TOP_ANIMATED_BUTTON);
    engine::Transform* plate = root->transform().Find(BUTTON);
    ASSERT_NE(plate, nullptr);
    EXPECT_NE(plate->gameObject().GetComponent<MenuButton>(), nullptr);
    EXPECT_NE(plate->Find("Label"), nullptr);
    root->GetComponent<TopAnimatedButton>()->Show();
    // Waits until the swing is over, so that the plate is looked up at its final place.
    Seconds(1.6f);
    auto* rect = plate->gameObject().GetComponent<engine::RectTransform>();
    const engine::Rect onScreen = rect->GetScreenRect();
    // The hit test at the plate's centre must give the plate's own button, although its label lies
    // beneath it in the hierarchy.
    EXPECT_EQ(engine::EventSystem::ButtonAt(onScreen.center()),
              plate->gameObject().GetComponent<MenuButton>());
}

TEST_F(ArmButtonTest, ASwingOfAButtonBuiltWithoutItsArmSaysSoAndStillCallsBack) {
    auto* arm = MakeRect("Bare", canvas->transform())->gameObject().AddComponent<AnimatedButton>();
    Frames(1);
    int calls = 0;
    arm->Show([&] { ++calls; });
    // No frame runs after Show, so the callback has to come from within the call itself. Code
    // waiting for it is therefore not left hanging when there is nothing to turn.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Missing arm joints"));
}

struct VerticalCase {
    const char* name;
    const char* templatePath;
    // Signed turns in degrees: the first of each pair ends at the callback, the second follows it.
    float armFirst, armSecond, buttonFirst, buttonSecond;
};

void PrintTo(const VerticalCase& c, std::ostream* os) {
    *os << c.name;
}

class VerticalArmTest : public ArmButtonTest, public ::testing::WithParamInterface<VerticalCase> {};

TEST_P(VerticalArmTest, SwingsByItsVariantsAnglesAndBack) {
    const VerticalCase& c = GetParam();
    engine::GameObject* root = Build(c.templatePath);
    auto* arm = root->GetComponent<AbstractVerticalAnimatedButton>();
    ASSERT_NE(arm, nullptr);
    // Compares the variant's own angles with the table first, so a wrong constant shows up apart
    // from a wrong swing.
    EXPECT_FLOAT_EQ(arm->GetFrontArmStartAnimationAngle(), c.armFirst);
    EXPECT_FLOAT_EQ(arm->GetFrontArmEndAnimationAngle(), c.armSecond);
    EXPECT_FLOAT_EQ(arm->GetButtonStartAnimationAngle(), c.buttonFirst);
    EXPECT_FLOAT_EQ(arm->GetButtonEndAnimationAngle(), c.buttonSecond);
    const float arm0 = Angle(root, FRONT_ARM), button0 = Angle(root, BUTTON);

    float atCallback[2] = {};
    int shown = 0, hidden = 0;
    arm->Show([&] {
        ++shown;
        atCallback[0] = Angle(root, FRONT_ARM);
        atCallback[1] = Angle(root, BUTTON);
    });
    // If this call were not ignored, the count would reach 2; it is checked again after the hide.
    arm->Show([&] { ++shown; });
    Seconds(0.45f);
    EXPECT_EQ(shown, 0);
    Seconds(0.1f);
    EXPECT_EQ(shown, 1);
    EXPECT_NEAR(atCallback[0], arm0 + c.armFirst, ANGLE_EPS);
    EXPECT_NEAR(atCallback[1], button0 + c.buttonFirst, ANGLE_EPS);
    Seconds(1.0f);
    // Both turns add up: the top variant ends at -80 - 10 = -90 for the arm and -100 - 20 = -120
    // for the button, the bottom one at -120 and -150.
    EXPECT_NEAR(Angle(root, FRONT_ARM), arm0 + c.armFirst + c.armSecond, ANGLE_EPS);
    EXPECT_NEAR(Angle(root, BUTTON), button0 + c.buttonFirst + c.buttonSecond, ANGLE_EPS);
    const engine::Vec3 nut = Position(root, "FrontScrewPoint/FrontArm/FrontNutPoint");
    const engine::Vec3 screw = Position(root, "ButtonScrewPoint");
    // With the swing over, the button's screw point must still sit on the front arm's nut.
    EXPECT_NEAR(screw.x, nut.x, 1e-2f);
    EXPECT_NEAR(screw.y, nut.y, 1e-2f);

    arm->Hide([&] { ++hidden; });
    // Ignored, as the button already counts as hidden; the total must stay at 1.
    arm->Hide([&] { ++hidden; });
    Seconds(1.6f);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_NEAR(Angle(root, FRONT_ARM), arm0, ANGLE_EPS);
    EXPECT_NEAR(Angle(root, BUTTON), button0, ANGLE_EPS);
}

// All the angles are negative, so both variants swing the same way and differ only in how far.
INSTANTIATE_TEST_SUITE_P(
    Variants, VerticalArmTest,
    ::testing::Values(VerticalCase{"Top", WidgetTemplates::TOP_ANIMATED_BUTTON, -80, -10, -100, -20},
                      VerticalCase{"Bottom", WidgetTemplates::BOTTOM_ANIMATED_BUTTON, -110, -10, -145, -5}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace game::testing
