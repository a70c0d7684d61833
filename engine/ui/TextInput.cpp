/*
 * Keeps whether text entry is on, and for which area, in one record per engine; Start and Stop
 * write that record first and then pass the change to SDL. Without a current engine, starting and
 * stopping do nothing, and the queries answer false and a default rectangle.
 */
#include "engine/ui/TextInput.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"

#include <SDL.h>
#include <cmath>

namespace engine {

namespace {

struct TextInputState {
    bool active = false;
    Rect area;

    ~TextInputState() {
        // A run that ends while a field is being typed in leaves no keyboard behind.
        if (active && SDL_WasInit(SDL_INIT_VIDEO) != 0)
            SDL_StopTextInput();
    }
};

TextInputState* State() {
    return Engine::HasCurrent() ? &Engine::Current().Local<TextInputState>() : nullptr;
}

} // namespace

void TextInput::Start(const Rect& area) {
    TextInputState* state = State();
    if (state == nullptr)
        return;
    state->active = true;
    state->area = area;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return;
    // SDL counts from the top left.
    SDL_Rect r{static_cast<int>(std::lround(area.x)),
               static_cast<int>(std::lround(static_cast<float>(Screen::height()) - area.yMax())),
               static_cast<int>(std::lround(area.width)), static_cast<int>(std::lround(area.height))};
    // On a screen 1080 high, an area with y 100 and height 50 has its top edge at 150, so SDL gets
    // 930.
    SDL_SetTextInputRect(&r);
    SDL_StartTextInput();
}

// Without a Start before it this leaves SDL alone; the area stays as last given.
void TextInput::Stop() {
    TextInputState* state = State();
    if (state == nullptr || !state->active)
        return;
    state->active = false;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        SDL_StopTextInput();
}

bool TextInput::active() {
    TextInputState* state = State();
    return state != nullptr && state->active;
}

Rect TextInput::area() {
    TextInputState* state = State();
    return state != nullptr ? state->area : Rect{};
}

} // namespace engine
