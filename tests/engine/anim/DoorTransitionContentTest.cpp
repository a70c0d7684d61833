// The shipped door armature: it loads cleanly, has what the scene transitions play, and really
// covers the screen when closed and clears it when open.

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureFactory.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/anim/AnimTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestPaths.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The level camera: 19 units high, 9:16 portrait.
constexpr float SCREEN_HALF_HEIGHT = 9.5f;
// Comes to 5.34375 units, so the portrait screen is about 10.7 units wide and 19 high.
constexpr float SCREEN_HALF_WIDTH = 9.5f * 9.0f / 16.0f;

// An axis-aligned box in world units. Contains counts points on the edge as inside, so two panels
// that just meet at x = 0 leave no gap. Overlaps compares strictly, so a part that only touches
// the screen's edge counts as clear.
struct Box {
    float left, right, bottom, top;
    bool Contains(float x, float y) const { return x >= left && x <= right && y >= bottom && y <= top; }
    bool Overlaps(const Box& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

class DoorTransitionContentTest : public game::testing::EngineFixture {
protected:
    // A failed ASSERT here makes gtest skip the test body, so the tests can use door without a
    // null check. Skeleton and atlas are loaded before the armature is built from them by name.
    void SetUp() override {
        EngineFixture::SetUp();
        auto& factory = engine::ArmatureFactory::Instance();
        ASSERT_NE(factory.LoadSkeletonData("door_transition/door_transition_ske", 0.01f), nullptr);
        ASSERT_NE(factory.LoadTextureAtlasData("door_transition/door_transition_tex", 1.0f), nullptr);
        door = factory.BuildArmatureComponent("DoorArmature");
        ASSERT_NE(door, nullptr);
    }

    // Plays once and ticks until the "complete" event arrives, giving up after 600 ticks, which is
    // ten seconds at 60 ticks per second. A failed ASSERT leaves only this helper; the calling
    // test goes on.
    void PlayToTheEnd(const char* animation) {
        bool done = false;
        door->AddEventListenerOnce("complete", [&](const engine::ArmatureEvent&) { done = true; });
        door->Play(animation, 1);
        for (int i = 0; i < 600 && !done; ++i)
            Tick(1);
        ASSERT_TRUE(done) << animation;
    }

    // World box of a slot's part; rotated parts take the box of their turning circle.
    Box PartBox(const engine::SlotData& slot) {
        engine::Transform& t = door->GetSlot(slot.name)->transform();
        engine::SpriteRenderer* r = door->GetSlotRenderer(slot.name);
        engine::Vec3 c = t.position();
        engine::Vec3 s = t.lossyScale();
        // The scale is taken without its sign because a mirrored part has a negative one: a width
        // of 4 at scale -0.5 gives a half width of 1, not -1.
        float hw = r->size().x * std::fabs(s.x) * 0.5f;
        float hh = r->size().y * std::fabs(s.y) * 0.5f;
        // Whole turns count as unrotated. For other angles the half diagonal stands in for both
        // half sizes, so half sizes of 3 and 4 become 5 and 5. That box holds the part at whatever
        // angle it has, which keeps the check for a cleared screen strict.
        if (std::fabs(std::fmod(t.eulerAngles().z, 360.0f)) > 1e-3f)
            hw = hh = std::sqrt(hw * hw + hh * hh);
        // Takes the transform's position as the middle of the part.
        return {c.x - hw, c.x + hw, c.y - hh, c.y + hh};
    }

    // Every point of the screen lies on one of the two panels.
    void ExpectPanelsCover(float halfWidth) {
        Box left = PartBox(door->data().slots[static_cast<size_t>(door->data().FindSlot("door_left"))]);
        Box right = PartBox(door->data().slots[static_cast<size_t>(door->data().FindSlot("door_right"))]);
        int uncovered = 0;
        // Samples a grid of about 41 by 41 points, edges included. The 1e-4 slack keeps the last
        // row and column in when repeated float additions land slightly past the end.
        for (float x = -halfWidth; x <= halfWidth + 1e-4f; x += halfWidth / 20.0f)
            for (float y = -SCREEN_HALF_HEIGHT; y <= SCREEN_HALF_HEIGHT + 1e-4f;
                 y += SCREEN_HALF_HEIGHT / 20.0f)
                uncovered += left.Contains(x, y) || right.Contains(x, y) ? 0 : 1;
        EXPECT_EQ(uncovered, 0) << "screen half width " << halfWidth;
    }

    animtest::ScopedRoots roots{{(game::testing::SourceDir() / "content").string()}};
    // A member, so it already captures while SetUp loads the armature; the warning count in the
    // first test depends on that.
    game::testing::LogCapture log;
    engine::Armature* door = nullptr;
};

TEST_F(DoorTransitionContentTest, LoadsWithoutComplaintAndHasTheTransitionAnimations) {
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0); // every part's sprite exists
    EXPECT_EQ(door->gameObject().name(), "DoorArmature");
    for (const char* name : {"animation_open", "animation_close", "animation_load"})
        EXPECT_TRUE(door->HasAnimation(name)) << name;
    EXPECT_EQ(door->data().FindAnimation("animation_open")->playTimes, 1);
    EXPECT_EQ(door->data().FindAnimation("animation_close")->playTimes, 1);
    EXPECT_EQ(door->data().FindAnimation("animation_load")->playTimes, 0); // the count -1 loops
}

TEST_F(DoorTransitionContentTest, TheRestPoseAndTheEndOfClosingCoverTheScreen) {
    // Checked before anything has played, so this is the rest pose as built.
    ExpectPanelsCover(SCREEN_HALF_WIDTH);
    PlayToTheEnd("animation_open");
    PlayToTheEnd("animation_close");
    ExpectPanelsCover(SCREEN_HALF_WIDTH);
    ExpectPanelsCover(7.0f); // windows wider than 9:16 see no edge either
    EXPECT_LT(door->data().FindAnimation("animation_close")->duration, 0.8f);
}

TEST_F(DoorTransitionContentTest, OpeningClearsTheScreenOfEveryPart) {
    const Box screen{-SCREEN_HALF_WIDTH, SCREEN_HALF_WIDTH, -SCREEN_HALF_HEIGHT, SCREEN_HALF_HEIGHT};
    PlayToTheEnd("animation_open");
    // Goes through the slots of the whole armature, not just the two panels, so a handle or
    // ornament left on screen fails too.
    for (const engine::SlotData& slot : door->data().slots)
        EXPECT_FALSE(PartBox(slot).Overlaps(screen)) << slot.name;
    EXPECT_LT(door->data().FindAnimation("animation_open")->duration, 0.8f);

    // Closing starts from there: the first frame shows the screen still clear.
    door->Play("animation_close", 1);
    // No Tick lies between Play and these checks. They see the pose as Play leaves it, and a jump
    // back to the closed rest pose would fail here.
    for (const engine::SlotData& slot : door->data().slots)
        EXPECT_FALSE(PartBox(slot).Overlaps(screen)) << slot.name;
}

TEST_F(DoorTransitionContentTest, TheLoadingLoopLoopsOnTheClosedDoorWithoutComplete) {
    // Attached before Play so that no event of the run is missed.
    animtest::EventRecorder rec(*door);
    door->Play("animation_load", -1);
    Tick(210); // 3.5 s
    // Three loops within 3.5 s, and not four, hold only for a loop longer than 0.875 s and no
    // longer than about 1.17 s.
    EXPECT_EQ(rec.Count("loopComplete:animation_load"), 3);
    EXPECT_EQ(rec.Count("complete:animation_load"), 0);
    EXPECT_TRUE(door->IsPlaying());
    ExpectPanelsCover(SCREEN_HALF_WIDTH);
}

TEST_F(DoorTransitionContentTest, NothingFlashesFasterThanThreeTimesASecond) {
    for (const std::string& name : door->animationNames()) {
        door->Play(name, 0);
        const size_t n = door->data().slots.size();
        // Per slot, `last` is the opacity of the previous frame and `trend` the latest change that
        // was big enough to count.
        std::vector<float> last(n), trend(n, 0.0f);
        std::vector<int> peaks(n, 0);
        std::vector<bool> shown(n);
        std::vector<int> toggles(n, 0);
        const int frames = 120;
        for (int f = 0; f < frames; ++f) {
            Tick(1);
            for (size_t i = 0; i < n; ++i) {
                engine::SpriteRenderer* r = door->GetSlotRenderer(door->data().slots[i].name);
                // A disabled renderer counts as opacity 0, so fading and switching off feed the
                // same curve.
                float a = r->color().a * (r->enabled() ? 1.0f : 0.0f);
                // The first frame has no predecessor and only fills `last` and `shown`.
                if (f > 0) {
                    float d = a - last[i];
                    if (std::fabs(d) > 1e-4f) {
                        // A peak is a turn from rising to falling. Steady frames leave the trend
                        // alone, so 0, 0.5, 1, 1, 0.6 counts one peak although the top is held.
                        if (trend[i] > 0.0f && d < 0.0f)
                            ++peaks[i];
                        trend[i] = d;
                    }
                    toggles[i] += r->enabled() != shown[i] ? 1 : 0;
                }
                last[i] = a;
                shown[i] = r->enabled();
            }
        }
        for (size_t i = 0; i < n; ++i) {
            // 120 ticks are 2 s, so three flashes a second allow 6 peaks. A blink switches the
            // renderer twice, off and on, hence 12 toggles.
            EXPECT_LE(peaks[i], 6) << name << " " << door->data().slots[i].name; // 2 s
            EXPECT_LE(toggles[i], 12) << name << " " << door->data().slots[i].name;
        }
    }
}

} // namespace
