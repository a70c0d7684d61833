// The instant menu button with its listener and action, and the overlay behind popups.

#include "WidgetTestSupport.h"
#include "engine/core/Scene.h"
#include "frame/widgets/FastMenuButton.h"
#include "frame/widgets/IFastMenuListener.h"
#include "frame/widgets/IOverlayManagerListener.h"
#include "frame/widgets/OverlayManager.h"
#include "rhythm/sfx/SoundFXPoolManager.h"
#include "rhythm/sfx/SoundFxController.h"

#include <algorithm>
#include <string>
#include <vector>

namespace game::testing {
namespace {

// Writes into a vector owned by the caller, so listener calls, clicks and actions logged to the
// same vector can be compared in order. The vector must outlive this object because only a
// reference is kept.
struct RecordingFastListener : IFastMenuListener {
    explicit RecordingFastListener(std::vector<std::string>& log) : calls(log) {}
    void OnClicked() override { calls.push_back("listener"); }
    std::vector<std::string>& calls;
};

struct RecordingOverlayListener : IOverlayManagerListener {
    void OnOverlayClicked() override { ++clicks; }
    int clicks = 0;
};

// The clip names of the sound-effect controllers in use, sorted.
std::vector<std::string> PlayingClips(engine::Engine& engine) {
    // Goes through the controllers on the active scene's objects and keeps those the pool marks as
    // used, so idle pooled controllers don't appear.
    std::vector<std::string> clips;
    for (const auto& object : engine.scenes().GetActiveScene().objects())
        for (auto* c : object->GetComponents<SoundFxController>())
            if (SoundFXPoolManager::Instance().IsUsed(c))
                clips.push_back(c->PlayedClip());
    // Sorting makes the expected lists independent of the order of objects in the scene; it also
    // means they say nothing about which clip started first.
    std::sort(clips.begin(), clips.end());
    return clips;
}

class MenuButtonTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        engine::Canvas* canvas = MakeCanvas();
        engine::GameObject* go = &MakeRect("Options", canvas->transform())->gameObject();
        go->AddComponent<engine::Image>();
        button = go->AddComponent<MenuButton>();
        // Runs a frame with the button in place before a test queues its first tap.
        Frames(1);
    }

    MenuButton* button = nullptr;
};

TEST_F(MenuButtonTest, SoundsWhenTheFingerGoesDownAndAgainWhenItComesUp) {
    // The tap is spread over frames: the first one puts the finger down, the next lifts it. That
    // is why one frame gives a single clip and two frames give both.
    TapNextFrame(SCREEN_CENTRE);
    Frames(1);
    EXPECT_EQ(PlayingClips(*engine), std::vector<std::string>{"MenuButtonDown"});
    Frames(1);
    EXPECT_EQ(PlayingClips(*engine), (std::vector<std::string>{"MenuButtonDown", "MenuButtonUp"}));
}

TEST_F(MenuButtonTest, ANonInteractableButtonStaysSilentAndTheClickSoundIsOnRequest) {
    button->SetInteractable(false);
    TapNextFrame(SCREEN_CENTRE);
    // Three frames cover both the press and the release, so a late sound would be caught as well.
    Frames(3);
    EXPECT_TRUE(PlayingClips(*engine).empty());
    // The button is still non-interactable here: a direct request plays regardless, and as one
    // combined clip instead of two.
    button->PlayClickSfx();
    EXPECT_EQ(PlayingClips(*engine), std::vector<std::string>{"MenuButtonDownAndUp"});
}

class FastMenuButtonTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        engine::Canvas* canvas = MakeCanvas();
        engine::GameObject* go = &MakeRect("Play", canvas->transform())->gameObject();
        go->AddComponent<engine::Image>();
        button = go->AddComponent<FastMenuButton>();
        // The click event and the action write different words to one log, so a test sees which of
        // them ran and in what order.
        button->onClick().AddListener([this] { calls.push_back("click"); });
        button->OnButtonClickAction = [this] { calls.push_back("action"); };
        Frames(1);
    }

    FastMenuButton* button = nullptr;
    std::vector<std::string> calls;
};

TEST_F(FastMenuButtonTest, ActsAsTheFingerGoesDownTellingTheListenerRatherThanTheAction) {
    // With a Listener set, the action is skipped: "action" must not show up in the log at all.
    RecordingFastListener listener(calls);
    button->Listener = &listener;
    TapNextFrame(SCREEN_CENTRE);
    Frames(1);
    // Before the finger is lifted, with the press sound of every menu button.
    EXPECT_EQ(calls, std::vector<std::string>{"listener"});
    EXPECT_EQ(PlayingClips(*engine), std::vector<std::string>{"MenuButtonDown"});
    // The further frames bring the release, and with it the ordinary click event, which comes on
    // top of the earlier listener call.
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"listener", "click"}));
}

TEST_F(FastMenuButtonTest, WithoutAListenerTheActionRuns) {
    // A single frame is enough, as the action runs on the press and doesn't wait for the release.
    TapNextFrame(SCREEN_CENTRE);
    Frames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"action"});
}

TEST_F(FastMenuButtonTest, ActsEvenWhenNotInteractableButNotWhenDisabledOrMissed) {
    // The interactable flag holds back the click event but not the immediate action, so code that
    // must stop this button has to disable it.
    button->SetInteractable(false);
    TapNextFrame(SCREEN_CENTRE);
    Frames(3);
    EXPECT_EQ(calls, std::vector<std::string>{"action"}); // no click: not interactable

    button->SetEnabled(false);
    TapNextFrame(SCREEN_CENTRE);
    Frames(3);
    // This tap is aimed away from the button, which is enabled again before the frames run, so
    // only the miss can explain the silence. The log still holds the one "action" from the first
    // tap.
    TapNextFrame({100, 100});
    button->SetEnabled(true);
    Frames(3);
    EXPECT_EQ(calls, std::vector<std::string>{"action"});
}

class OverlayManagerTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        engine::Canvas* canvas = MakeCanvas();
        engine::GameObject* go = &MakeRect("Overlay", canvas->transform(), {1080, 1920})->gameObject();
        // Image and button are in place before the OverlayManager is added, which works on both:
        // it switches the image and becomes the button's Listener.
        image = go->AddComponent<engine::Image>();
        // The alpha of 0.4 and the red of 0.11 are the values that the flash tests expect to find
        // again afterwards.
        image->SetColor({0.11f, 0.21f, 0.34f, 0.4f});
        button = go->AddComponent<FastMenuButton>();
        overlay = go->AddComponent<OverlayManager>();
        overlay->Listener = &listener;
        Frames(1);
    }

    engine::Image* image = nullptr;
    FastMenuButton* button = nullptr;
    OverlayManager* overlay = nullptr;
    RecordingOverlayListener listener;
};

TEST_F(OverlayManagerTest, EnablingShowsTheImageAndTakesTheButtonsTaps) {
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(button->Listener, overlay);
    // A tap far from the centre still lies on the 1080 by 1920 rect. It goes from the button to
    // the overlay's OnClicked and from there to the listener.
    TapNextFrame({100, 1800});
    Frames(1);
    EXPECT_EQ(listener.clicks, 1);

    overlay->SetEnabled(false);
    EXPECT_FALSE(image->enabled());
    overlay->SetEnabled(true);
    EXPECT_TRUE(image->enabled());
}

TEST_F(OverlayManagerTest, ATapWhileTheImageIsDisabledTellsNobody) {
    // OnClicked is called directly, without the button, so this checks the overlay's own test of
    // the image and not the tap detection.
    image->SetEnabled(false);
    overlay->OnClicked();
    EXPECT_EQ(listener.clicks, 0);
    overlay->Listener = nullptr;
    image->SetEnabled(true);
    overlay->OnClicked(); // no listener: nothing, no crash
    EXPECT_EQ(listener.clicks, 0);
}

TEST_F(OverlayManagerTest, AFlashGoesFullThenOutAndEndsWithTheAlphaItHadAndTheOverlayOff) {
    // The flash replaces the image's alpha for a short time: 1 after the first frame, somewhere
    // between 1 and 0 after 0.05 s more, and finished after another 0.1 s.
    overlay->ShowFlash();
    Frames(1);
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
    EXPECT_TRUE(image->enabled());
    EXPECT_FALSE(image->raycastTarget()) << "a tap during the flash reaches the level";
    Seconds(0.05f);
    EXPECT_LT(image->color().a, 1.0f);
    EXPECT_GT(image->color().a, 0.0f);
    Seconds(0.1f);
    // Ending the flash has to restore the alpha before switching off; otherwise the next time the
    // overlay is shown it would be invisible.
    EXPECT_FLOAT_EQ(image->color().a, 0.4f);
    EXPECT_FALSE(image->enabled());
    EXPECT_FALSE(overlay->enabled());
    EXPECT_FLOAT_EQ(image->color().r, 0.11f);
    EXPECT_TRUE(image->raycastTarget()) << "shown again, the overlay catches taps";
}

TEST_F(OverlayManagerTest, AFlashColourIsShownDuringTheFlashAndTheOwnColourComesBack) {
    // With FlashColor set, red changes too, so the whole colour has to be put back at the end and
    // not just the alpha.
    overlay->FlashColor = engine::Color{1.0f, 0.95f, 0.88f, 1.0f};
    overlay->ShowFlash();
    Frames(1);
    EXPECT_FLOAT_EQ(image->color().r, 1.0f);
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
    Seconds(0.15f);
    EXPECT_FLOAT_EQ(image->color().r, 0.11f);
    EXPECT_FLOAT_EQ(image->color().a, 0.4f);
    EXPECT_FALSE(overlay->enabled());
}

TEST_F(OverlayManagerTest, HalvesAndDoublesTheAlpha) {
    // 0.4 is halved to 0.2, then doubled twice to 0.8. Both calls work on the current alpha, not
    // on a stored original.
    overlay->DivideAlpha();
    EXPECT_FLOAT_EQ(image->color().a, 0.2f);
    overlay->DoubleAlpha();
    overlay->DoubleAlpha();
    EXPECT_FLOAT_EQ(image->color().a, 0.8f);
}

} // namespace
} // namespace game::testing
