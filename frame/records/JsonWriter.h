/*
 * Turns a save record into a JSON tree by recursion. Write picks a branch from the value's C++
 * type at compile time; containers call Write for each item, and a type without a branch supplies
 * its own ToJson. The tree is an ordered_json, which keeps keys in the order they were inserted.
 */
#pragma once
// Writes save records as JSON in their declared key order: enumerations as numbers, map keys as
// text (enumeration keys by member name, integer keys in decimal), floats by their shortest text
// (0.1f is written 0.1, not 0.10000000149011612).

#include "frame/core/EnumNames.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace game {

class JsonWriter {
public:
    using json = nlohmann::ordered_json;

    // NaN and infinity become null, which JsonReader::Read treats like a missing key.
    static json Float(float value);

    template <class T> static json Write(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return json(value);
        } else if constexpr (std::is_enum_v<T>) {
            // The numeric values are part of the save format: renumbering an enumeration changes
            // what existing saves mean.
            return json(static_cast<long long>(value));
        } else if constexpr (std::is_same_v<T, float>) {
            return Float(value);
        } else if constexpr (std::is_integral_v<T> || std::is_same_v<T, std::string> ||
                             std::is_same_v<T, double>) {
            return json(value);
        } else if constexpr (IsOptional<T>::value) {
            // An empty optional or pointer is written as null, not left out.
            return value ? Write(*value) : json(nullptr);
        } else if constexpr (IsSharedPtr<T>::value) {
            return value ? Write(*value) : json(nullptr);
        } else if constexpr (IsVector<T>::value) {
            json out = json::array();
            for (const auto& item : value)
                out.push_back(Write(item));
            return out;
        } else if constexpr (IsMap<T>::value) {
            json out = json::object();
            for (const auto& [key, item] : value)
                out[Key(key)] = Write(item);
            return out;
        } else {
            return value.ToJson();
        }
    }

private:
    template <class U> struct IsOptional : std::false_type {};
    template <class U> struct IsOptional<std::optional<U>> : std::true_type {};
    template <class U> struct IsSharedPtr : std::false_type {};
    template <class U> struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {};
    template <class U> struct IsVector : std::false_type {};
    template <class U, class A> struct IsVector<std::vector<U, A>> : std::true_type {};
    template <class U> struct IsMap : std::false_type {};
    template <class K, class V, class C, class A> struct IsMap<std::map<K, V, C, A>> : std::true_type {};

    // An enumeration value without a name falls back to its number, so 7 becomes "7";
    // JsonReader::ConvertKey tries such digits as a number.
    template <class K> static std::string Key(const K& key) {
        if constexpr (std::is_same_v<K, std::string>) {
            return key;
        } else if constexpr (std::is_enum_v<K>) {
            std::string_view name = EnumName(key);
            return name.empty() ? std::to_string(static_cast<long long>(key)) : std::string(name);
        } else {
            return std::to_string(key);
        }
    }
};

} // namespace game
