#pragma once
// Member names of the game's enumerations, for JSON that writes them by name or by number.
// Each enumeration header specialises EnumNames with its (value, name) table.

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace game {

template <class E> struct EnumNames; // static constexpr std::array<std::pair<E, std::string_view>, N> values;

/// True for enumerations whose stored numbers may lie outside the table (kept as they are).
template <class E> inline constexpr bool EnumIsOpen = false;

template <class E> std::string_view EnumName(E value) {
    for (const auto& [v, name] : EnumNames<E>::values)
        if (v == value)
            return name;
    return {};
}

template <class E> std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& [v, n] : EnumNames<E>::values)
        if (n == name)
            return v;
    return std::nullopt;
}

template <class E> std::optional<E> EnumFromNumber(long long number) {
    for (const auto& [v, n] : EnumNames<E>::values)
        if (static_cast<long long>(v) == number)
            return v;
    return std::nullopt;
}

} // namespace game
