/*
 * Turns the text into lit and dark segments. SetText and SetVisible both store their value and
 * redraw everything through Refresh, so either may be called first.
 */
#include "enemies/horlobomb/HorlobombCountdownText.h"

#include "engine/render/SpriteRenderer.h"

namespace game {

namespace {

// Segments a to g lit for each digit.
constexpr std::array<unsigned, 10> DIGIT_SEGMENTS{0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

} // namespace

void HorlobombCountdownText::SetText(const std::string& value) {
    text = value;
    Refresh();
}

void HorlobombCountdownText::SetVisible(bool value) {
    visible = value;
    Refresh();
}

void HorlobombCountdownText::Refresh() {
    // Right-aligned: one character lights the units digit only.
    for (int d = 0; d < DIGITS; ++d) {
        // "9" gives -1 for the tens, which stay dark, and 0 for the units; of a longer text such
        // as "123" only "23" shows. A character that is not a digit leaves its place dark.
        const int index = static_cast<int>(text.size()) - DIGITS + d;
        unsigned lit = 0;
        if (visible && index >= 0) {
            const char c = text[static_cast<size_t>(index)];
            if (c >= '0' && c <= '9')
                lit = DIGIT_SEGMENTS[static_cast<size_t>(c - '0')];
        }
        // Bit s drives segment s. The dark ones are set too, which clears the digit shown before.
        for (int s = 0; s < SEGMENTS; ++s)
            if (engine::SpriteRenderer* segment =
                    Segments[static_cast<size_t>(d)][static_cast<size_t>(s)].Get())
                segment->SetEnabled((lit >> s & 1u) != 0);
    }
}

void HorlobombCountdownText::SetSortingOrder(int order) {
    for (auto& digit : Segments)
        for (auto& segment : digit)
            if (engine::SpriteRenderer* renderer = segment.Get())
                renderer->SetSortingOrder(order);
}

int HorlobombCountdownText::SortingOrder() const {
    const engine::SpriteRenderer* first = Segments[0][0].Get();
    return first != nullptr ? first->sortingOrder() : 0;
}

} // namespace game
