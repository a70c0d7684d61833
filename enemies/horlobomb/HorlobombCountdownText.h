#pragma once
// The countdown on a horlobomb's belly: up to two digits drawn as seven-segment sprites, the look of
// a bomb's timer. The text is what Formatter gives ("9", "3", "45").
//
// Expects: built by HorlobombTemplates, with its segment renderers listed digit by digit.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace game {

class HorlobombCountdownText : public engine::Component {
public:
    static constexpr int DIGITS = 2;
    static constexpr int SEGMENTS = 7;

    /// Segments of the two digits (tens, units), in the order a b c d e f g.
    std::array<std::array<engine::Handle<engine::SpriteRenderer>, SEGMENTS>, DIGITS> Segments{};

    void SetText(const std::string& text);
    const std::string& Text() const { return text; }
    /// Shows or hides the whole display (the text stays).
    void SetVisible(bool visible);
    bool IsVisible() const { return visible; }
    /// Every segment's sorting order.
    void SetSortingOrder(int order);
    int SortingOrder() const;

private:
    void Refresh();

    std::string text;
    bool visible = true;
};

} // namespace game
