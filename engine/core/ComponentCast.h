#pragma once
// dynamic_cast from a component to T, remembered per dynamic type: lookups walk an object's
// components many times a frame, and every failed cast compares type names.

#include "engine/core/Component.h"

#include <array>
#include <cstddef>
#include <limits>
#include <type_traits>
#include <typeinfo>

namespace engine {

template <class T> T* ComponentCast(Component* c) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return c;
    } else {
        if (c == nullptr)
            return nullptr;
        constexpr std::ptrdiff_t NONE = std::numeric_limits<std::ptrdiff_t>::min();
        struct Entry {
            const std::type_info* type = nullptr;
            std::ptrdiff_t offset = NONE; // from the Component base to T, NONE when c is no T
        };
        // A few types per T; a miss only costs the cast it would have cost anyway.
        thread_local std::array<Entry, 16> seen{};
        thread_local size_t next = 0;
        const std::type_info* type = &typeid(*c);
        for (const Entry& e : seen)
            if (e.type == type)
                return e.offset == NONE ? nullptr
                                        : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + e.offset);
        T* t = dynamic_cast<T*>(c);
        seen[next] = {type, t == nullptr ? NONE : reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c)};
        next = (next + 1) % seen.size();
        return t;
    }
}

} // namespace engine
