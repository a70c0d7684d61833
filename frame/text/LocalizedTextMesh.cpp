/*
 * Joins a rich text to the typewriter reveal: a string comes in by key or raw, optionally at alpha
 * 0, and the reveals then drive the element through the revealable wrapper. RevealText and
 * DisplayWholeMessage share one routine handle and one stored callback.
 */
#include "frame/text/LocalizedTextMesh.h"

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "frame/text/TextMeshHelper.h"
#include "frame/text/TextReveal.h"

namespace game {

void LocalizedTextMesh::OnStart() {
    GenericLocalizedText<engine::RichText>::OnStart();
    // Bound after the base start step, so the wrapper gets the element as that step leaves it.
    revealable.SetText(text);
}

void LocalizedTextMesh::SetText(const std::string& key, bool hide) {
    // Kept even when there is no manager yet, so the early return does not lose the key.
    textKey = key;
    if (localizationManager == nullptr)
        return; // before the start step
    SetRawText(localizationManager->GetText(key), hide);
}

void LocalizedTextMesh::SetRawText(const std::string& rawText) {
    SetRawText(rawText, false);
}

void LocalizedTextMesh::SetRawText(const std::string& rawText, bool hide) {
    if (text == nullptr)
        return;
    // With hide false the alpha is left alone, so this does not undo an earlier hide.
    if (hide)
        text->SetAlpha(0.0f);
    text->SetText(rawText);
}

void LocalizedTextMesh::RevealText(std::function<void()> callback) {
    // Two reveals on one text would fight over its visible count, and the older callback would
    // report a message whole in the middle of the next one.
    if (revealTextCoroutine)
        StopRoutine(revealTextCoroutine);
    // A copy, because the next line moves the callback into the routine and DisplayWholeMessage
    // may still need it.
    currentCallback = callback;
    revealTextCoroutine = StartRoutine(TextReveal::Reveal(revealable, std::move(callback)));
}

void LocalizedTextMesh::DisplayWholeMessage() {
    if (revealTextCoroutine)
        StopRoutine(revealTextCoroutine);
    revealTextCoroutine = {};
    TextReveal::RevealAll(revealable, currentCallback);
}

void LocalizedTextMesh::RevealAllText(const std::function<void()>& callback) {
    TextReveal::RevealAll(revealable, callback);
}

engine::Vec2 LocalizedTextMesh::GetTextBoxSize() {
    if (text == nullptr)
        return {engine::RichText::NOTHING_RENDERED, engine::RichText::NOTHING_RENDERED};
    return TextMeshHelper::Instance().GetTextBoxSize(*text);
}

engine::Routine LocalizedTextMesh::WaitUntilReady(std::function<void()> callback) {
    // The routine checks this handle after each wait, since the component may be gone by then.
    engine::Handle<LocalizedTextMesh> self(this);
    while (self.Get() != nullptr && !self->IsReady())
        co_await engine::NextFrame{};
    if (self.Get() == nullptr)
        co_return;
    // A missing element is only logged: the callback still runs.
    if (self->GetTextElement() == nullptr)
        engine::Log::Error(TAG, "no rich text on " + self->gameObject().name() + " or its children");
    if (callback)
        callback();
}

} // namespace game
