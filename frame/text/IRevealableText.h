#pragma once
// What the typewriter reveal needs of a rich text element.

namespace game {

class IRevealableText {
public:
    virtual ~IRevealableText() = default;
    /// Characters of the text as laid out (after Refresh).
    virtual int GetCharacterCount() const = 0;
    virtual void SetMaxVisibleCharacters(int count) = 0;
    /// Lays the text out again after a change.
    virtual void Refresh() = 0;
    /// 0 is fully transparent, 1 opaque.
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

} // namespace game
