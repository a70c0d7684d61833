/*
 * Covers the digits with a joke image at two moments of a countdown. Each new countdown draws the
 * two seconds, ChangeText compares its text updates with them, and ShowJoke runs the image as a
 * routine before giving the display back through HandleWrongTextTimeout. The state tells which of
 * the two seconds is awaited.
 */
#include "enemies/horlobomb/HorlobombBodyMk2.h"

#include "enemies/horlobomb/HorlobombCountdownText.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/core/MathsUtils.h"

#include <cmath>
#include <cstdlib>

namespace game {

void HorlobombBodyMk2::OnCreate() {
    HorlobombBody::OnCreate();
    if (engine::GameObject* o = TextSpriteGameObject.Get())
        textSprite = o->GetComponent<engine::SpriteRenderer>();
}

void HorlobombBodyMk2::OnDisable() {
    SetJokeVisible(false);
    HorlobombBody::OnDisable();
}

void HorlobombBodyMk2::OnCountdownStarted() {
    engine::Random& random = engine::Random::Instance();
    int a = 0;
    int b = 0;
    // Two seconds at least three apart; from 3 to 9 such pairs always exist.
    do {
        a = random.Range(3, 10);
        b = random.Range(3, 10);
    } while (std::abs(a - b) < 3);
    // Time runs down, so the larger second comes first: draws of 4 and 8 give jokes at 8 and 4.
    // The gap lets the first joke, 2 s long, end at 6.
    firstInterruption = std::max(a, b);
    secondInterruption = std::min(a, b);
    state = State::FIRST_WAIT;
    jokesShown = 0;
    jokePending = false;
    SetJokeVisible(false);
}

void HorlobombBodyMk2::StartJoke() {
    // The countdown starts while the horlobomb is being enabled, before its body is live: a joke
    // due at once waits for the body's first frame.
    if (isActiveAndEnabled())
        StartRoutine(ShowJoke());
    else
        jokePending = true;
}

void HorlobombBodyMk2::OnUpdate() {
    if (!jokePending)
        return;
    jokePending = false;
    StartRoutine(ShowJoke());
}

void HorlobombBodyMk2::SetJokeVisible(bool visible) {
    if (engine::SpriteRenderer* sprite = textSprite.Get())
        sprite->SetEnabled(visible);
    if (!visible)
        shownImage.clear();
}

void HorlobombBodyMk2::ChangeText() {
    const int s = MathsUtils::RoundToEven(countdown);
    const bool onSecond = std::fabs(countdown - static_cast<float>(s)) < 0.1f;
    // With <=, a countdown that starts below the drawn second still gets its joke: 8 drawn and a
    // start at 5 show it at 5. Moving the state on at once matters because ticks such as 8.07,
    // 8.00 and 7.93 all pass as second 8.
    if (onSecond && ((state == State::FIRST_WAIT && s <= firstInterruption) ||
                     (state == State::SECOND_WAIT && s <= secondInterruption))) {
        StartJoke();
        state = state == State::FIRST_WAIT ? State::SECOND_WAIT : State::DONE;
        return;
    }
    HorlobombBody::ChangeText();
}

void HorlobombBodyMk2::ShowImage(const std::string& name) {
    shownImage = name;
    if (engine::SpriteRenderer* sprite = textSprite.Get()) {
        sprite->SetSprite(SPRITES_FOLDER + name);
        sprite->SetEnabled(true);
    }
}

engine::Routine HorlobombBodyMk2::ShowJoke() {
    if (HorlobombCountdownText* text = Text())
        text->SetVisible(false);
    int index = 0;
    // Draws again until the image differs from the last one; the index is kept from one countdown
    // to the next, and -1 lets the first draw pass.
    do {
        index = engine::Random::Instance().Range(0, static_cast<int>(textImages.size()));
    } while (index == previousInterruptionIndex);
    previousInterruptionIndex = index;
    ++jokesShown;
    const std::string name = textImages[static_cast<size_t>(index)];
    if (name == "text_oh_0") {
        for (int i = 0; i < 4; ++i) {
            ShowImage(name + std::to_string(i % 2));
            co_await engine::WaitForSeconds{0.5f};
        }
    } else {
        ShowImage(name);
        co_await engine::WaitForSeconds{WRONG_TEXT_DURATION};
    }
    // Once the blast has started the digits must stay hidden, so the display is given back only
    // before it.
    if (explosionState == ExplosionState::NOT_READY || explosionState == ExplosionState::PREPARING_TO_EXPLOSE)
        HandleWrongTextTimeout();
}

void HorlobombBodyMk2::HandleWrongTextTimeout() {
    if (HorlobombCountdownText* text = Text())
        text->SetVisible(true);
    SetJokeVisible(false);
}

void HorlobombBodyMk2::OnExplosionStarted() {
    SetJokeVisible(false);
}

} // namespace game
