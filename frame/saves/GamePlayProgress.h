/*
 * Defines the keys under which GameStatus keeps its map of tutorial progress, and a table that
 * pairs each key with its name as text. The enumeration and the table are kept by hand, so a new
 * key needs an entry in both and a larger array size.
 */
#pragma once
// Narrative tutorial progress keys; each enemy kind has one per version.

#include "frame/core/EnumNames.h"

#include <array>
#include <string_view>
#include <utility>

namespace game {

// From THIEF_MK1 to ZAPPER_MK3 each kind takes three numbers in a row: ZAPPER starts at 17, so
// ZAPPER_MK2 is 18. SABOTEUR has only its first version.
enum class GamePlayProgress {
    NONE = 0,
    GAMEPLAY = 1,
    THIEF_MK1 = 2,
    THIEF_MK2 = 3,
    THIEF_MK3 = 4,
    SNIFFER_MK1 = 5,
    SNIFFER_MK2 = 6,
    SNIFFER_MK3 = 7,
    DUMMY_MK1 = 8,
    DUMMY_MK2 = 9,
    DUMMY_MK3 = 10,
    DESOLDERER_MK1 = 11,
    DESOLDERER_MK2 = 12,
    DESOLDERER_MK3 = 13,
    HORLOBOMB_MK1 = 14,
    HORLOBOMB_MK2 = 15,
    HORLOBOMB_MK3 = 16,
    ZAPPER_MK1 = 17,
    ZAPPER_MK2 = 18,
    ZAPPER_MK3 = 19,
    SABOTEUR_MK1 = 20,
};

// The size must equal the number of entries. One entry too many does not compile, but a size too
// large does, and fills the rest with NONE and an empty name.
template <> struct EnumNames<GamePlayProgress> {
    static constexpr std::array<std::pair<GamePlayProgress, std::string_view>, 21> values{{
        {GamePlayProgress::NONE, "NONE"},
        {GamePlayProgress::GAMEPLAY, "GAMEPLAY"},
        {GamePlayProgress::THIEF_MK1, "THIEF_MK1"},
        {GamePlayProgress::THIEF_MK2, "THIEF_MK2"},
        {GamePlayProgress::THIEF_MK3, "THIEF_MK3"},
        {GamePlayProgress::SNIFFER_MK1, "SNIFFER_MK1"},
        {GamePlayProgress::SNIFFER_MK2, "SNIFFER_MK2"},
        {GamePlayProgress::SNIFFER_MK3, "SNIFFER_MK3"},
        {GamePlayProgress::DUMMY_MK1, "DUMMY_MK1"},
        {GamePlayProgress::DUMMY_MK2, "DUMMY_MK2"},
        {GamePlayProgress::DUMMY_MK3, "DUMMY_MK3"},
        {GamePlayProgress::DESOLDERER_MK1, "DESOLDERER_MK1"},
        {GamePlayProgress::DESOLDERER_MK2, "DESOLDERER_MK2"},
        {GamePlayProgress::DESOLDERER_MK3, "DESOLDERER_MK3"},
        {GamePlayProgress::HORLOBOMB_MK1, "HORLOBOMB_MK1"},
        {GamePlayProgress::HORLOBOMB_MK2, "HORLOBOMB_MK2"},
        {GamePlayProgress::HORLOBOMB_MK3, "HORLOBOMB_MK3"},
        {GamePlayProgress::ZAPPER_MK1, "ZAPPER_MK1"},
        {GamePlayProgress::ZAPPER_MK2, "ZAPPER_MK2"},
        {GamePlayProgress::ZAPPER_MK3, "ZAPPER_MK3"},
        {GamePlayProgress::SABOTEUR_MK1, "SABOTEUR_MK1"},
    }};
};

} // namespace game
