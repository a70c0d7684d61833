#include "frame/records/JsonWriter.h"

#include <cmath>
#include <cstdlib>
#include <fmt/format.h>

namespace game {

JsonWriter::json JsonWriter::Float(float value) {
    if (!std::isfinite(value))
        return json(nullptr);
    // The shortest text that reads back as the same float, as a double.
    std::string text = fmt::format("{}", value);
    return json(std::strtod(text.c_str(), nullptr));
}

} // namespace game
