/*
 * Converts a parsed JSON tree into typed records by recursion. A record's FromJson calls Read once
 * per key; Read hands the value to Convert, which picks a branch from the field's C++ type at
 * compile time and, for a nested record, calls that record's FromJson in turn. An error starts at
 * the innermost value with an empty path and gains one segment at each level it unwinds through,
 * so the outermost catch sees the full path. The functions are static and share no state.
 */
#pragma once
// Fills records from JSON by the keys the records give: a missing key (or null) keeps the field's
// default, keys a record does not know are ignored, enumerations are read by member name or by
// number. A value of the wrong kind raises FieldError with the path of the key, so that the loaders
// can name the resource, the key and the problem.

#include "engine/core/Vec2.h"
#include "frame/core/EnumNames.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace game {

// A new field type needs either its own branch in Convert or a default constructor and a FromJson
// member, because the last branch treats whatever is left as a record.
class JsonReader {
public:
    using json = nlohmann::json;

    /// A value that does not fit its field; path is like "rewards[1].value".
    class FieldError : public std::runtime_error {
    public:
        // The base class is built before the members, so Compose reads path before it is moved
        // into path_.
        FieldError(std::string path, const std::string& problem)
            : std::runtime_error(Compose(path, problem)), path_(std::move(path)), problem_(problem) {}
        const std::string& path() const { return path_; }
        const std::string& problem() const { return problem_; }

        // Returns a copy with one more outer segment. An index joins without a dot: "value"
        // prefixed with "[1]" gives "[1].value", and then with "rewards" gives "rewards[1].value".
        FieldError Prefixed(const std::string& outer) const {
            std::string joined =
                path_.empty() ? outer : (path_.front() == '[' ? outer + path_ : outer + "." + path_);
            return FieldError(joined, problem_);
        }

    private:
        // An empty path means the root value itself is wrong, so the message names no key.
        static std::string Compose(const std::string& path, const std::string& problem) {
            return path.empty() ? problem : "key \"" + path + "\": " + problem;
        }
        std::string path_;
        std::string problem_;
    };

    /// Reads j[key] into out when present and not null.
    template <class T> static void Read(const json& j, std::string_view key, T& out) {
        // A value that is not an object is skipped silently here; RequireObject and the record
        // branch of Convert are what report it.
        if (!j.is_object())
            return;
        auto it = j.find(key);
        if (it == j.end() || it->is_null())
            return;
        try {
            // Convert finishes before the assignment, so a failure leaves this field as it was.
            // Fields read earlier in the same FromJson keep their new values.
            out = Convert<T>(*it);
        } catch (const FieldError& e) {
            throw e.Prefixed(std::string(key));
        }
    }

    /// The root of a record file must be an object.
    static void RequireObject(const json& j) {
        if (!j.is_object())
            throw FieldError("", std::string("expected an object, not ") + j.type_name());
    }

    template <class T> static T Convert(const json& v) {
        // The order of branches matters: bool is also an integral type, so it must be tested
        // before the integers.
        if constexpr (std::is_same_v<T, bool>) {
            if (!v.is_boolean())
                throw Mismatch("a boolean", v);
            return v.get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            return ConvertEnum<T>(v);
        } else if constexpr (std::is_integral_v<T>) {
            return ConvertInteger<T>(v);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!v.is_number())
                throw Mismatch("a number", v);
            // The range is checked on the double, before narrowing: 1e39 fits a double but is
            // refused for a float field.
            const double d = v.get<double>();
            // A cast beyond the type's range is undefined (and an infinity would be saved as null).
            if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
                throw FieldError("", "the number " + v.dump() + " is out of the range of " +
                                         (sizeof(T) == sizeof(float) ? "a float" : "a double"));
            return static_cast<T>(d);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!v.is_string())
                throw Mismatch("a text", v);
            return v.get<std::string>();
        } else if constexpr (std::is_same_v<T, engine::Vec2>) {
            engine::Vec2 out;
            // The short form [x, y] needs exactly two numbers; a list of three falls through to
            // the mismatch below. In the object form a missing axis keeps the default of Vec2
            // instead.
            if (v.is_array() && v.size() == 2) {
                out.x = Element<float>(v, 0);
                out.y = Element<float>(v, 1);
                return out;
            }
            if (!v.is_object())
                throw Mismatch("an object with \"x\" and \"y\"", v);
            Read(v, "x", out.x);
            Read(v, "y", out.y);
            return out;
        } else if constexpr (IsOptional<T>::value) {
            // Read and the map branch deal with null before converting, so within this class a
            // null gets here as a list element.
            if (v.is_null())
                return T{};
            return T{Convert<typename T::value_type>(v)};
        } else if constexpr (IsSharedPtr<T>::value) {
            if (v.is_null())
                return T{};
            return std::make_shared<typename T::element_type>(Convert<typename T::element_type>(v));
        } else if constexpr (IsVector<T>::value) {
            if (!v.is_array())
                throw Mismatch("a list", v);
            T out;
            out.reserve(v.size());
            // A null element is not skipped, which would shift the later indexes: in a list of
            // integers it raises a mismatch naming its index.
            for (size_t i = 0; i < v.size(); ++i)
                out.push_back(Element<typename T::value_type>(v, i));
            return out;
        } else if constexpr (IsMap<T>::value) {
            if (!v.is_object())
                throw Mismatch("an object", v);
            T out;
            // Unlike a list element, a null map value is accepted and becomes a default entry. Two
            // texts can convert to one key, such as "1" and "Easy" for Difficulty; nlohmann::json
            // iterates its keys in text order, so the later one, "Easy", wins.
            for (auto it = v.begin(); it != v.end(); ++it) {
                // Key and value are converted in the same try, so an unusable key is also reported
                // under its own text.
                try {
                    auto key = ConvertKey<typename T::key_type>(it.key());
                    out[key] =
                        it->is_null() ? typename T::mapped_type{} : Convert<typename T::mapped_type>(*it);
                } catch (const FieldError& e) {
                    throw e.Prefixed(it.key());
                }
            }
            return out;
        } else {
            // A record: it reads its own keys.
            if (!v.is_object())
                throw Mismatch("an object", v);
            T out;
            out.FromJson(v);
            return out;
        }
    }

private:
    // Compile-time tests for the wrappers that Convert unwraps. A container without a
    // specialization here, such as std::unordered_map, would land in the record branch and fail to
    // compile for lack of FromJson.
    template <class U> struct IsOptional : std::false_type {};
    template <class U> struct IsOptional<std::optional<U>> : std::true_type {};
    template <class U> struct IsSharedPtr : std::false_type {};
    template <class U> struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {};
    template <class U> struct IsVector : std::false_type {};
    template <class U, class A> struct IsVector<std::vector<U, A>> : std::true_type {};
    template <class U> struct IsMap : std::false_type {};
    template <class K, class V, class C, class A> struct IsMap<std::map<K, V, C, A>> : std::true_type {};

    // Builds the error without throwing it; the path is left empty for the callers further out to
    // fill.
    static FieldError Mismatch(const char* expected, const json& v) {
        return FieldError("", std::string("expected ") + expected + ", not " + Describe(v));
    }

    // Scalars are quoted by value, while lists and objects give only their kind, which keeps the
    // message short: expected a boolean, not the text "yes".
    static std::string Describe(const json& v) {
        if (v.is_string())
            return "the text \"" + Shorten(v.get<std::string>()) + "\"";
        if (v.is_number() || v.is_boolean())
            return v.dump();
        return std::string("a value of kind ") + v.type_name();
    }

    static std::string Shorten(const std::string& text) {
        return text.size() <= 40 ? text : text.substr(0, 40) + "...";
    }

    // Converts one list element and adds its index to the path of an error, which is where the
    // "[1]" in "rewards[1].value" comes from.
    template <class T> static T Element(const json& v, size_t i) {
        try {
            return Convert<T>(v.at(i));
        } catch (const FieldError& e) {
            throw e.Prefixed("[" + std::to_string(i) + "]");
        }
    }

    // Every accepted number is first brought to long long and only then compared with the limits
    // of T, so the narrowing cast at the end cannot change the value.
    template <class T> static T ConvertInteger(const json& v) {
        long long n = 0;
        if (v.is_number_integer()) {
            // Above the long long maximum, get<long long> would change the sign:
            // 9223372036854775808 would come out negative and could pass for a valid number.
            if (v.is_number_unsigned() &&
                v.get<unsigned long long>() >
                    static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
                throw FieldError("", "the number " + v.dump() + " is out of range");
            n = v.get<long long>();
        } else if (v.is_number_float()) {
            // Writers that store every number as a float still write whole numbers here.
            double d = v.get<double>();
            // The 9.0e15 limit lies below 2^53, where a double still holds every whole number
            // exactly. 12.0 becomes 12, while 12.5 is refused.
            if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e15)
                throw Mismatch("a whole number", v);
            n = static_cast<long long>(d);
        } else {
            throw Mismatch("a whole number", v);
        }
        // For an int field 3000000000 passes the steps above and is refused here.
        if (n < static_cast<long long>(std::numeric_limits<T>::min()) ||
            n > static_cast<long long>(std::numeric_limits<T>::max()))
            throw FieldError("", "the number " + v.dump() + " is out of range");
        return static_cast<T>(n);
    }

    // Accepts a name or an integer. The lookup that ignores case runs only when EnumFromName finds
    // nothing. A float such as 1.0 is refused, although an integer field would take it.
    template <class E> static E ConvertEnum(const json& v) {
        if (v.is_string()) {
            std::string name = v.get<std::string>();
            if (auto e = EnumFromName<E>(name))
                return *e;
            if (auto e = EnumFromNameIgnoringCase<E>(name))
                return *e;
            throw FieldError("", "\"" + Shorten(name) + "\" is not one of " + NameList<E>());
        }
        if (v.is_number_integer()) {
            long long n = ConvertInteger<int>(v);
            if (auto e = EnumFromNumber<E>(n))
                return *e;
            // An open enumeration keeps a number that has no member; for the others it is an
            // error.
            if constexpr (EnumIsOpen<E>)
                return static_cast<E>(n);
            throw FieldError("", "the number " + v.dump() + " is not one of " + NameList<E>());
        }
        throw Mismatch("a member name or number", v);
    }

    // Lengths are compared first, so one index is valid in both texts. The casts to unsigned char
    // are needed because tolower is undefined for negative char values.
    template <class E> static std::optional<E> EnumFromNameIgnoringCase(const std::string& name) {
        for (const auto& [value, n] : EnumNames<E>::values) {
            if (n.size() != name.size())
                continue;
            bool same = true;
            for (size_t i = 0; i < n.size() && same; ++i)
                same = std::tolower(static_cast<unsigned char>(n[i])) ==
                       std::tolower(static_cast<unsigned char>(name[i]));
            if (same)
                return value;
        }
        return std::nullopt;
    }

    // Builds the choices shown in an error, for Difficulty "Training (0), Easy (1)" and so on.
    template <class E> static std::string NameList() {
        std::string list;
        for (const auto& [value, n] : EnumNames<E>::values) {
            if (!list.empty())
                list += ", ";
            list += std::string(n) + " (" + std::to_string(static_cast<long long>(value)) + ")";
        }
        return list;
    }

    // JSON object keys are text, so numeric keys have to be parsed back out of it.
    template <class K> static K ConvertKey(const std::string& key) {
        if constexpr (std::is_same_v<K, std::string>) {
            return key;
        } else if constexpr (std::is_enum_v<K>) {
            // Map keys are written by name; a number in text is accepted as well.
            if (!key.empty() && (std::isdigit(static_cast<unsigned char>(key[0])) || key[0] == '-')) {
                // With exceptions turned off, parse returns a discarded value on bad text, so a
                // key like "3rd" goes on to the name lookup below instead of raising a parse
                // error.
                json number = json::parse(key, nullptr, false);
                if (!number.is_discarded() && number.is_number_integer())
                    return ConvertEnum<K>(number);
            }
            return ConvertEnum<K>(json(key));
        } else {
            static_assert(std::is_integral_v<K>, "map keys are text, enumerations or integers");
            // JSON number syntax applies to the key: "-5" is accepted, but "007" and "1.0" are
            // refused.
            json number = json::parse(key, nullptr, false);
            if (number.is_discarded() || !number.is_number_integer())
                throw FieldError("", "the key \"" + Shorten(key) + "\" is not a whole number");
            return ConvertInteger<K>(number);
        }
    }
};

} // namespace game
