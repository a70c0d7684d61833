// Fades of every element kind, tween clean-up, colour helpers, object sizes and the pointer tests.

#include "frame/fx/FadeUtils.h"

#include "WidgetTestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "frame/core/ColorHelper.h"
#include "frame/core/GameObjectUtils.h"
#include "frame/fx/TweenHelper.h"
#include "frame/touch/InteractionsUtils.h"
#include "tests/support/TestEngine.h"

#include <cmath>
#include <functional>
#include <type_traits>

namespace game::testing {
namespace {

class FadeTest : public WidgetTest {
protected:
    // Builds a new canvas on each call, puts one rectangle on it and returns the component added
    // there. Callers get a plain pointer and do not delete it.
    template <class T> T* Make(const char* name) {
        engine::Canvas* canvas = MakeCanvas();
        return MakeRect(name, canvas->transform())->gameObject().template AddComponent<T>();
    }
};

// One element kind: how to make it and how to fade it in and out (default and explicit alpha).
struct FadeKind {
    const char* name;
    /// Makes the element on a rectangle under the canvas (a sprite on an object of its own).
    std::function<engine::Component*(engine::Transform& canvas)> make;
    // These functions take the base Component pointer so that one test body serves four element
    // types. Each casts it back without a check, so it may only receive an element made by the
    // same FadeKind.
    std::function<engine::Color(engine::Component*)> color;
    std::function<void(engine::Component*, engine::Color)> setColor;
    std::function<FadeUtils::SequencePtr(engine::Component*, float, engine::Ease, FadeUtils::Callback)> in;
    std::function<FadeUtils::SequencePtr(engine::Component*, float, engine::Ease, FadeUtils::Callback)> out;
    std::function<FadeUtils::SequencePtr(engine::Component*, float, float, engine::Ease, FadeUtils::Callback)>
        inTo;
};

// Wraps the fades of one element type T in lambdas that take the base pointer. Callers pass the
// same name, such as FadeImageIn, for both `in` and `inTo`, which are called with four and five
// arguments, so that name must be a single callable value accepting both forms. A plain set of
// overloaded functions would not compile here, because `auto` could not be deduced from it.
template <class T> FadeKind Kind(const char* name, auto in, auto out, auto inTo) {
    return FadeKind{
        name,
        [name](engine::Transform& canvas) -> engine::Component* {
            engine::GameObject* go = engine::GameObject::Create(name, &canvas);
            if constexpr (std::is_same_v<T, engine::SpriteRenderer>) {
                // Clearing the parent makes the sprite a root object, outside the canvas it was
                // created under.
                go->transform().SetParent(nullptr);
            } else {
                go->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 100});
            }
            return go->template AddComponent<T>();
        },
        [](engine::Component* c) { return static_cast<T*>(c)->color(); },
        [](engine::Component* c, engine::Color color) { static_cast<T*>(c)->SetColor(color); },
        [in](engine::Component* c, float d, engine::Ease e, FadeUtils::Callback cb) {
            return in(*static_cast<T*>(c), d, e, std::move(cb));
        },
        [out](engine::Component* c, float d, engine::Ease e, FadeUtils::Callback cb) {
            return out(*static_cast<T*>(c), d, e, std::move(cb));
        },
        [inTo](engine::Component* c, float d, float a, engine::Ease e, FadeUtils::Callback cb) {
            return inTo(*static_cast<T*>(c), d, a, e, std::move(cb));
        },
    };
}

// Maps the test parameter to an element kind. The default branch serves 3, the last value of the
// range used below, and would also answer for any larger number, so a new kind needs its own case
// here and a wider range there.
FadeKind Kinds(int i) {
    switch (i) {
    case 0:
        return Kind<engine::Image>("Image", FadeUtils::FadeImageIn, FadeUtils::FadeImageOut,
                                   FadeUtils::FadeImageIn);
    case 1:
        return Kind<engine::SpriteRenderer>("Sprite", FadeUtils::FadeSpriteIn, FadeUtils::FadeSpriteOut,
                                            FadeUtils::FadeSpriteIn);
    case 2:
        return Kind<engine::Text>("Text", FadeUtils::FadeTextIn, FadeUtils::FadeTextOut,
                                  FadeUtils::FadeTextIn);
    default:
        return Kind<engine::RichText>("TextMesh", FadeUtils::FadeTextMeshIn, FadeUtils::FadeTextMeshOut,
                                      FadeUtils::FadeTextMeshIn);
    }
}

// The leading colons matter: inside game::testing a plain `testing` finds the game's namespace and
// not GoogleTest's.
class FadeKindTest : public FadeTest, public ::testing::WithParamInterface<int> {};

TEST_P(FadeKindTest, FadesInWithTheEaseThenRunsTheCallback) {
    FadeKind kind = Kinds(GetParam());
    engine::Component* element = kind.make(MakeCanvas()->transform());
    // Distinct channel values let the checks at the end see that red and blue survive the fade.
    // The element is then disabled, so the fade itself has to switch it on.
    kind.setColor(element, {0.2f, 0.4f, 0.6f, 0.0f});
    element->SetEnabled(false);
    int calls = 0;
    auto sequence = kind.in(element, 0.5f, engine::Ease::Linear, [&] { ++calls; });
    ASSERT_NE(sequence, nullptr);
    // Enabled at once, colour untouched.
    EXPECT_TRUE(element->enabled());
    EXPECT_FLOAT_EQ(kind.color(element).a, 0.0f);

    // Half of the 0.5 second fade. The tolerance below leaves room for time advancing in whole
    // frames, which need not land on the exact middle.
    Seconds(0.25f);
    EXPECT_NEAR(kind.color(element).a, 0.5f, 0.04f); // linear: half way
    EXPECT_EQ(calls, 0);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(kind.color(element).a, 1.0f);
    EXPECT_FLOAT_EQ(kind.color(element).r, 0.2f);
    EXPECT_FLOAT_EQ(kind.color(element).b, 0.6f);
    EXPECT_EQ(calls, 1);
}

TEST_P(FadeKindTest, AFadeOutOfADisabledElementShowsItAtItsAlphaThenLeavesItEnabledAtZero) {
    FadeKind kind = Kinds(GetParam());
    engine::Component* element = kind.make(MakeCanvas()->transform());
    kind.setColor(element, {1.0f, 1.0f, 1.0f, 0.8f});
    element->SetEnabled(false);
    auto sequence = kind.out(element, 0.2f, engine::Ease::InQuad, {});
    EXPECT_TRUE(element->enabled());
    EXPECT_FLOAT_EQ(kind.color(element).a, 0.8f);
    Seconds(0.1f);
    // InQuad: still above the linear half way.
    EXPECT_GT(kind.color(element).a, 0.45f);
    Seconds(0.2f);
    EXPECT_TRUE(element->enabled());
    EXPECT_FLOAT_EQ(kind.color(element).a, 0.0f);
    EXPECT_FALSE(sequence->IsActive());
}

TEST_P(FadeKindTest, FadesToAnExplicitAlpha) {
    FadeKind kind = Kinds(GetParam());
    engine::Component* element = kind.make(MakeCanvas()->transform());
    kind.setColor(element, {1.0f, 1.0f, 1.0f, 0.0f});
    // The returned sequence is dropped, so the fade has to reach its end without the caller
    // holding on to it.
    kind.inTo(element, 0.1f, 0.35f, engine::Ease::Linear, {});
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(kind.color(element).a, 0.35f);
}

// The range is half-open and gives 0, 1, 2 and 3. The kind's name becomes part of the test name,
// which GoogleTest requires to be unique within the suite, so the names in Kinds must differ.
INSTANTIATE_TEST_SUITE_P(Elements, FadeKindTest, ::testing::Range(0, 4),
                         [](const auto& info) { return std::string(Kinds(info.param).name); });

TEST_F(FadeTest, AKilledFadeStopsWhereItIsAndNeverCallsBack) {
    auto* image = Make<engine::Image>("Image");
    image->SetColor({1, 1, 1, 0});
    int calls = 0;
    auto sequence = FadeUtils::FadeImageIn(*image, 1.0f, engine::Ease::Linear, [&] { ++calls; });
    Seconds(0.5f);
    // The second that follows would be enough to finish the fade, so finding this same alpha
    // afterwards shows that nothing moves it any more.
    const float alpha = image->color().a;
    TweenHelper::KillTweenIfPlaying(sequence);
    EXPECT_FALSE(sequence->IsActive());
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(image->color().a, alpha);
    EXPECT_EQ(calls, 0);
}

TEST_F(FadeTest, KillTweenIfPlayingLeavesFinishedPausedAndMissingTweensAlone) {
    TweenHelper::KillTweenIfPlaying(nullptr);

    float value = 0.0f;
    // Without SetAutoKill(false) the tween would no longer be active once complete, and the check
    // could not tell whether KillTweenIfPlaying had ended it.
    auto finished = engine::Tweens::Float(0, 1, 0.1f, [&](float v) { value = v; })->SetAutoKill(false);
    Seconds(0.2f);
    ASSERT_TRUE(finished->IsComplete());
    TweenHelper::KillTweenIfPlaying(finished);
    EXPECT_TRUE(finished->IsActive());
    finished->Restart();
    Frames(1);
    EXPECT_LT(value, 1.0f); // still alive: it plays again

    int completions = 0;
    // A paused tween is active but not playing. The completion counter shows that it keeps its
    // callback and runs to its end once resumed.
    auto paused = engine::Tweens::Float(0, 1, 0.1f, [](float) {})->OnComplete([&] { ++completions; });
    paused->Pause();
    TweenHelper::KillTweenIfPlaying(paused);
    EXPECT_TRUE(paused->IsActive());
    paused->Play();
    Seconds(0.2f);
    EXPECT_EQ(completions, 1);
}

TEST(ColorHelperTest, KeepsTheChannelsAndStepsThroughAGradient) {
    // A plain TEST has no fixture to provide an engine, so one lives here for the length of the
    // test, created before the helper is fetched.
    testing::TestEngine engine;
    const ColorHelper& helper = ColorHelper::Instance();
    EXPECT_EQ(helper.GetColorWithAlpha({0.1f, 0.2f, 0.3f, 1.0f}, 0.25f),
              (engine::Color{0.1f, 0.2f, 0.3f, 0.25f}));

    const engine::Color from{0.0f, 1.0f, 0.2f, 0.3f};
    const engine::Color to{1.0f, 0.0f, 0.6f, 0.1f};
    // Step 1 of 4 goes a quarter of the way: red 0 + 0.25 * 1 = 0.25, green 1 - 0.25 * 1 = 0.75,
    // blue 0.2 + 0.25 * 0.4 = 0.3. Alpha is not blended from 0.3 and 0.1 but set to 1.
    const engine::Color mid = helper.GetGradientColor(from, to, 1, 4);
    EXPECT_FLOAT_EQ(mid.r, 0.25f);
    EXPECT_FLOAT_EQ(mid.g, 0.75f);
    EXPECT_FLOAT_EQ(mid.b, 0.3f);
    EXPECT_FLOAT_EQ(mid.a, 1.0f);
    // The last step is the target, opaque whatever the target's alpha.
    const engine::Color last = helper.GetGradientColor(from, to, 4, 4);
    EXPECT_FLOAT_EQ(last.r, 1.0f);
    EXPECT_FLOAT_EQ(last.g, 0.0f);
    EXPECT_FLOAT_EQ(last.b, 0.6f);
    EXPECT_FLOAT_EQ(last.a, 1.0f);
    // No steps: the target rather than colours made of NaN.
    const engine::Color none = helper.GetGradientColor(from, to, 0, 0);
    EXPECT_EQ(none, (engine::Color{1.0f, 0.0f, 0.6f, 1.0f}));
}

class GameObjectUtilsTest : public WidgetTest {};

TEST_F(GameObjectUtilsTest, SizesComeFromTheRendererAndTheColliderOrAreUnknown) {
    engine::GameObject* sprite = engine::GameObject::Create("Sprite");
    auto* renderer = sprite->AddComponent<engine::SpriteRenderer>();
    renderer->SetSize({2.0f, 3.0f});
    // The reported size includes the scale: 2 * 2 = 4 wide and 3 * 1 = 3 high. The overloads for
    // the object and for its renderer have to agree.
    sprite->transform().SetLocalScale({2.0f, 1.0f, 1.0f});
    EXPECT_EQ(GameObjectUtils::GetRendererSize(sprite), (engine::Vec2{4.0f, 3.0f}));
    EXPECT_EQ(GameObjectUtils::GetRendererSize(renderer), (engine::Vec2{4.0f, 3.0f}));

    engine::GameObject* bare = engine::GameObject::Create("Bare");
    const engine::Vec2 unknown = GameObjectUtils::GetRendererSize(bare);
    // Spelling out negative infinity on both axes pins the value itself, while the comparisons
    // with UNKNOWN_SIZE below would hold for any marker.
    EXPECT_TRUE(std::isinf(unknown.x) && unknown.x < 0.0f);
    EXPECT_TRUE(std::isinf(unknown.y) && unknown.y < 0.0f);
    EXPECT_EQ(GameObjectUtils::GetColliderSize(bare), GameObjectUtils::UNKNOWN_SIZE);
    // The cast picks the renderer overload, since a bare nullptr would fit the game object one as
    // well.
    EXPECT_EQ(GameObjectUtils::GetRendererSize(static_cast<const engine::SpriteRenderer*>(nullptr)),
              GameObjectUtils::UNKNOWN_SIZE);
}

TEST_F(GameObjectUtilsTest, AnAddedButtonRunsItsCallAsTheFingerGoesDown) {
    engine::Canvas* canvas = MakeCanvas();
    engine::RectTransform* rect = MakeRect("Tile", canvas->transform());
    rect->gameObject().AddComponent<engine::Image>();
    int calls = 0;
    ASSERT_NE(GameObjectUtils::AddButton(rect->gameObject(), [&] { ++calls; }), nullptr);
    // Placed 400 away from the centre so that the first tap misses it. Its button gets an empty
    // call, so tapping it has to pass without effect.
    engine::RectTransform* other = MakeRect("Silent", canvas->transform(), {100, 100}, {0, 400});
    other->gameObject().AddComponent<engine::Image>();
    ASSERT_NE(GameObjectUtils::AddButton(other->gameObject(), {}), nullptr);

    TapNextFrame(SCREEN_CENTRE);
    Frames(1); // down
    EXPECT_EQ(calls, 1);
    Frames(2); // up: nothing more
    EXPECT_EQ(calls, 1);

    TapNextFrame({SCREEN_CENTRE.x, SCREEN_CENTRE.y + 400});
    Frames(3);
    EXPECT_EQ(calls, 1);
}

// Records the pointer tests as the game code sees them, once per frame.
class PointerProbe : public engine::Component {
public:
    // Each test gives a bool that adds 0 or 1, so `held` counts frames with a finger down, while
    // `downs` and `ups` count the frames that report a press or a release.
    void OnUpdate() override {
        downs += InteractionsUtils::IsTouchDown();
        ups += InteractionsUtils::IsTouchUp();
        held += InteractionsUtils::IsPressedDown();
    }
    int downs = 0;
    int ups = 0;
    int held = 0;
};

class InteractionsUtilsTest : public WidgetTest {};

TEST_F(InteractionsUtilsTest, ATouchIsDownOnceHeldAndUpOnceAwayFromTheInterface) {
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<PointerProbe>();
    // Scheduled for the coming frame and held for three, so the six frames run below cover the
    // press, the hold and the release.
    script->Tap(engine::ScriptedInputSource::When::AtFrame(NextFrame()),
                engine::ScriptedInputSource::Point::Pixels(100, 100),
                engine::ScriptedInputSource::Hold::Frames(3));
    Frames(6);
    EXPECT_EQ(probe->downs, 1);
    EXPECT_EQ(probe->ups, 1);
    EXPECT_EQ(probe->held, 3);
}

TEST_F(InteractionsUtilsTest, ATouchOverAnInterfaceImageIsNoTouchForTheGame) {
    engine::Canvas* canvas = MakeCanvas();
    // The panel lies under the screen centre, where the tap lands. The held frames and the release
    // have to stay hidden from the game too, not only the press.
    MakeRect("Panel", canvas->transform())->gameObject().AddComponent<engine::Image>();
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<PointerProbe>();
    script->Tap(engine::ScriptedInputSource::When::AtFrame(NextFrame()),
                engine::ScriptedInputSource::Point::Pixels(SCREEN_CENTRE.x, SCREEN_CENTRE.y),
                engine::ScriptedInputSource::Hold::Frames(3));
    Frames(6);
    EXPECT_EQ(probe->downs, 0);
    EXPECT_EQ(probe->ups, 0);
    EXPECT_EQ(probe->held, 0);
}

TEST_F(InteractionsUtilsTest, ASecondFingerMakesNoTouchDown) {
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<PointerProbe>();
    const uint64_t f = NextFrame();
    script->TouchDown(engine::ScriptedInputSource::When::AtFrame(f),
                      engine::ScriptedInputSource::Point::Pixels(100, 100), 0);
    Frames(2);
    // Taken while only the first finger is down, and that finger is not lifted afterwards. The
    // final total of 1 therefore belongs to it, and the second finger added nothing.
    const int downsAfterFirst = probe->downs;
    script->TouchDown(engine::ScriptedInputSource::When::AtFrame(NextFrame()),
                      engine::ScriptedInputSource::Point::Pixels(300, 300), 1);
    Frames(2);
    EXPECT_EQ(downsAfterFirst, 1);
    EXPECT_EQ(probe->downs, 1);
}

} // namespace
} // namespace game::testing
