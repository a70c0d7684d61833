/*
 * Turns a typed number of milliseconds into a saved touch latency, then leaves for the home scene.
 * Each edit of the text starts a delayed check that reveals the Continue button once the text
 * parses; a click on it parses the text again and either shows the error or saves and closes the
 * door. Both paths go through ParseLatency, so the text that brings up the button and the text
 * that is saved meet the same rules.
 */
#include "rhythm/calibration/LatencyInputManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/InputField.h"
#include "frame/core/LogManager.h"
#include "frame/saves/PersistenceManager.h"
#include "frame/scenes/SceneLoader.h"
#include "frame/widgets/AnimatedButton.h"

#include <cctype>
#include <charconv>

namespace game {

// What the entry takes, the settings file takes back.
static_assert(LatencyInputManager::MAX_LATENCY_MS == static_cast<int>(GameSettings::MAX_LATENCY * 1000.0f));

LatencyInputManager::LatencyInputManager() : persistenceManager(PersistenceManager::Instance()) {}

void LatencyInputManager::OnCreate() {
    SceneBase::OnCreate();
    screenRequestedByPlayer =
        sceneLoader.PopParameter<bool>(SceneLoader::PARAM_SCENE_REQUESTED_BY_PLAYER, false);
    if (!screenRequestedByPlayer) {
        persistenceManager.IsCalibrated([this](bool calibrated) {
            if (calibrated) {
                persistenceManager.SaveNotFirstLaunch();
                CloseDoorAndLoadScene(SceneLoader::SCENE_HOME);
            } else {
                // Set only when the screen opened without the player's request on an uncalibrated
                // device; it is handed to SaveCalibration along with the latency.
                firstLaunch = true;
            }
        });
    }
    if (engine::GameObject* button = ContinueButton.Get())
        continueAnimatedButton = button->GetComponent<AnimatedButton>();
    if (!continueAnimatedButton)
        LogManager::Instance().LogError(TAG, "No Continue button: the latency cannot be saved");
}

void LatencyInputManager::OnStart() {
    SceneBase::OnStart();
    OpenDoor();
}

void LatencyInputManager::OnBackPressed() {
    Quit();
}

// Accepts the text only as a whole: " 120 " gives 120 and "+80" gives 80, while "12.5", "1001" and
// an empty text give INVALID_VALUE.
int LatencyInputManager::ParseLatency(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    // The cast matters because isspace is undefined for negative char values, which bytes of
    // non-ASCII text can have.
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    if (begin < end && text[begin] == '+')
        ++begin; // from_chars takes a '-' but no '+'
    if (begin == end)
        return INVALID_VALUE;
    int value = 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    const auto [stop, error] = std::from_chars(first, last, value);
    // Parsing stops at the first character that is no digit, so a stop before the end means
    // trailing text, as in "12ms".
    if (error != std::errc() || stop != last || value < 0 || value > MAX_LATENCY_MS)
        return INVALID_VALUE;
    return value;
}

int LatencyInputManager::GetParsedValue() const {
    const engine::InputField* field = LatencyInputValue.Get();
    return field != nullptr ? ParseLatency(field->text()) : INVALID_VALUE;
}

void LatencyInputManager::ScaleError(float scale, float duration) {
    if (engine::GameObject* error = ErrorGameObject.Get())
        engine::Tweens::Scale(error->transform(), scale, duration)->SetEase(engine::Ease::OutBack);
}

void LatencyInputManager::OnInputValueChanged() {
    if (engine::GameObject* error = ErrorGameObject.Get();
        error != nullptr && error->transform().localScale().x == 1.0f)
        ScaleError(0.0f, ERROR_HIDE_DURATION);
    StartRoutine(CheckInput());
}

engine::Routine LatencyInputManager::CheckInput() {
    AnimatedButton* button = continueAnimatedButton.Get();
    if (button == nullptr || button->IsShown())
        co_return;
    co_await engine::WaitForSeconds{INPUT_CHECK_DELAY};
    if (GetParsedValue() < 0)
        co_return;
    // Both handles are read again after the wait, since the objects may have gone in the meantime.
    if (engine::GameObject* object = ContinueButton.Get())
        object->SetActive(true);
    if (AnimatedButton* shown = continueAnimatedButton.Get())
        shown->Show();
}

void LatencyInputManager::OnContinueClicked() {
    // A second click while the button hides or the door closes must not save or load the scene
    // again.
    if (saved)
        return;
    const int value = GetParsedValue();
    if (value < 0) {
        ScaleError(1.0f, ERROR_SHOW_DURATION);
        return;
    }
    saved = true;
    // The entry is in milliseconds and the saved value in seconds: 120 becomes 0.12.
    persistenceManager.SaveCalibration(static_cast<float>(value) / 1000.0f, firstLaunch, 0);
    AnimatedButton* button = continueAnimatedButton.Get();
    if (button == nullptr || !button->IsShown()) {
        CloseDoorAndLoadScene(SceneLoader::SCENE_HOME);
        return;
    }
    button->Hide([this] { CloseDoorAndLoadScene(SceneLoader::SCENE_HOME); });
}

} // namespace game
