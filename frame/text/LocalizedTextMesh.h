#pragma once
// Puts the translation of its key on an interface rich text, and reveals it letter by letter for
// the intern's speech bubble: SetText(key, true) sets the text fully transparent, RevealText shows
// one more character per step (TextReveal) and makes it opaque after the first step.

#include "engine/core/Routine.h"
#include "engine/core/Vec2.h"
#include "engine/ui/RichText.h"
#include "frame/text/GenericLocalizedText.h"
#include "frame/text/RevealableTextMesh.h"

#include <functional>
#include <string>

namespace game {

class LocalizedTextMesh : public GenericLocalizedText<engine::RichText> {
public:
    static constexpr const char* TAG = "LocalizedTextMesh";

    /// The callback of the running (or last) reveal.
    std::function<void()> currentCallback;
    /// The running reveal.
    engine::RoutineHandle revealTextCoroutine;

    using GenericLocalizedText<engine::RichText>::SetText;

    void OnStart() override;

    /// The translation of the key, without the platform variant; with `hide`, fully transparent.
    void SetText(const std::string& key, bool hide);
    void SetRawText(const std::string& rawText) override;
    void SetRawText(const std::string& rawText, bool hide);

    /// Starts the typewriter reveal; the callback runs once every character shows. A reveal still
    /// running is stopped first (its callback does not run).
    void RevealText(std::function<void()> callback);
    /// Stops the running reveal and shows the whole text, then runs the reveal's callback.
    void DisplayWholeMessage();
    /// Shows the whole text, opaque, then runs the callback.
    void RevealAllText(const std::function<void()>& callback);
    /// What the text draws with every character shown (TextMeshHelper); NOTHING_RENDERED for both
    /// without a text element.
    engine::Vec2 GetTextBoxSize();
    /// A routine for the caller to start: waits, a frame at a time, for the start step, then runs
    /// the callback. It ends without the callback if this component is destroyed meanwhile.
    engine::Routine WaitUntilReady(std::function<void()> callback);

private:
    RevealableTextMesh revealable;
};

} // namespace game
