/*
 * Checks that text entry agrees with SDL's own state while a video subsystem is alive, and that
 * the active flag is kept even without video but does not carry over into the next Engine.
 */
#include "engine/ui/TextInput.h"

#include "engine/core/Engine.h"
#include "engine/render/SdlSubsystem.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(TextInputTest, StartsAndStopsTheWindowsTextEntryWhileVideoRuns) {
    Engine engine;
    SdlSubsystem video(SdlSubsystem::Kind::Video); // the tests' dummy video driver, as a window has
    ASSERT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    TextInput::Stop(); // nothing to stop yet
    // SDL may switch text input on by itself when video starts, so it is cleared here and the
    // checks below see only what Start does.
    SDL_StopTextInput();
    TextInput::Start({10, 20, 80, 30});
    EXPECT_TRUE(TextInput::active());
    EXPECT_EQ(SDL_IsTextInputActive(), SDL_TRUE);
    EXPECT_EQ(TextInput::area(), (Rect{10, 20, 80, 30}));
    TextInput::Stop();
    EXPECT_FALSE(TextInput::active());
    EXPECT_EQ(SDL_IsTextInputActive(), SDL_FALSE);
}

TEST(TextInputTest, EachRunStartsWithoutTextEntry) {
    {
        Engine engine;
        TextInput::Start({});
        EXPECT_TRUE(TextInput::active()) << "kept without video, for the fields' sake";
    }
    Engine engine;
    EXPECT_FALSE(TextInput::active());
}

} // namespace
} // namespace engine
