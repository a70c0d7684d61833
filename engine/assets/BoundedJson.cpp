#include "engine/assets/BoundedJson.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace engine {

namespace {

// Thrown from the parser's callback to stop at the first level too deep.
struct TooDeep {};

template <class Json> Json ParseBounded(std::string_view text, const std::string& source, size_t maxBytes) {
    if (text.size() > maxBytes)
        throw BoundedJson::Error(source + " is larger than " + std::to_string(maxBytes) + " bytes");
    auto depthCheck = [](int depth, typename Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= BoundedJson::MAX_DEPTH)
            throw TooDeep{};
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), depthCheck);
    } catch (const TooDeep&) {
        throw BoundedJson::Error(source + " nests deeper than " + std::to_string(BoundedJson::MAX_DEPTH) +
                                 " levels");
    } catch (const typename Json::out_of_range& e) {
        throw BoundedJson::Error(source +
                                 " holds a number out of range: " + BoundedJson::WithoutQuote(e.what()));
    } catch (const typename Json::parse_error& e) {
        throw BoundedJson::Error(source + " does not parse (at byte " + std::to_string(e.byte) +
                                 "): " + BoundedJson::WithoutQuote(e.what()));
    } catch (const typename Json::exception& e) {
        throw BoundedJson::Error(source + " does not parse: " + BoundedJson::WithoutQuote(e.what()));
    }
}

} // namespace

std::string BoundedJson::ReadFile(const std::filesystem::path& file, size_t maxBytes) {
    const std::string name = file.string();
    int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw Error(name + " cannot be read: " + std::strerror(errno));
    std::string text;
    char buffer[64 * 1024];
    // Reads by blocks and stops one byte past the limit, whatever the file claims its size is.
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            int error = errno;
            ::close(fd);
            throw Error(name + " cannot be read: " + std::strerror(error));
        }
        if (n == 0)
            break;
        text.append(buffer, static_cast<size_t>(n));
        if (text.size() > maxBytes) {
            ::close(fd);
            throw Error(name + " is larger than " + std::to_string(maxBytes) + " bytes");
        }
    }
    ::close(fd);
    return text;
}

nlohmann::json BoundedJson::Parse(std::string_view text, const std::string& source, size_t maxBytes) {
    return ParseBounded<nlohmann::json>(text, source, maxBytes);
}

nlohmann::ordered_json BoundedJson::ParseOrdered(std::string_view text, const std::string& source,
                                                 size_t maxBytes) {
    return ParseBounded<nlohmann::ordered_json>(text, source, maxBytes);
}

std::string BoundedJson::WithoutQuote(const std::string& message) {
    return message.substr(0, message.find("; last read"));
}

} // namespace engine
