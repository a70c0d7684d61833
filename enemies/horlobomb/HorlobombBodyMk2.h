#pragma once
// The Mk2 body: twice in its countdown, at two seconds drawn on each life, a joke image stands in
// for the digits for 2 s ("404", "err", "lol" or a blinking "oh").
//
// Expects: TextSpriteGameObject, a sprite child of the body, hidden.

#include "enemies/horlobomb/HorlobombBody.h"

#include <array>
#include <string>

namespace game {

class HorlobombBodyMk2 : public HorlobombBody {
public:
    static constexpr float WRONG_TEXT_DURATION = 2.0f;
    static constexpr const char* SPRITES_FOLDER = "Enemies/Horlobomb/";
    static constexpr std::array<const char*, 4> textImages{"text_404", "text_err", "text_lol", "text_oh_0"};

    enum class State {
        FIRST_WAIT = 0,
        FIRST_INTERRUPTION = 1,
        SECOND_WAIT = 2,
        SECOND_INTERRUPTION = 3,
        DONE = 4
    };

    engine::Handle<engine::GameObject> TextSpriteGameObject;

    void OnCreate() override;
    void OnDisable() override;
    void OnUpdate() override;

    State GetState() const { return state; }
    int FirstInterruption() const { return firstInterruption; }
    int SecondInterruption() const { return secondInterruption; }
    /// The image shown now, empty when none.
    const std::string& ShownImage() const { return shownImage; }
    int JokesShown() const { return jokesShown; }

protected:
    void ChangeText() override;
    void OnCountdownStarted() override;
    void OnExplosionStarted() override;
    virtual void HandleWrongTextTimeout();
    engine::Routine ShowJoke();
    /// Shows a joke now, or on the body's first frame when it is not live yet.
    void StartJoke();
    void SetJokeVisible(bool visible);

    State state = State::FIRST_WAIT;
    bool jokePending = false;

private:
    void ShowImage(const std::string& name);

    engine::Handle<engine::SpriteRenderer> textSprite;
    int firstInterruption = 0;
    int secondInterruption = 0;
    int previousInterruptionIndex = -1;
    std::string shownImage;
    int jokesShown = 0;
};

} // namespace game
