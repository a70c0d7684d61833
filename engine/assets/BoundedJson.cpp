#include "engine/assets/BoundedJson.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// Thrown from the parser's handler to stop at the first level too deep.
struct TooDeep {};

// The library's own tree builder with a count of open arrays and objects. A parser callback would
// do the same check, but the library then rescans the enclosing array at every value's end, which
// makes one long array of objects quadratic to read.
template <class Json> class DepthLimitedBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;

public:
    explicit DepthLimitedBuilder(Json& result) : Base(result, true) {}

    bool start_object(std::size_t size) {
        Open();
        return Base::start_object(size);
    }
    bool end_object() {
        --depth;
        return Base::end_object();
    }
    bool start_array(std::size_t size) {
        Open();
        return Base::start_array(size);
    }
    bool end_array() {
        --depth;
        return Base::end_array();
    }

private:
    void Open() {
        if (depth >= BoundedJson::MAX_DEPTH)
            throw TooDeep{};
        ++depth;
    }
    int depth = 0;
};

template <class Json> Json ParseBounded(std::string_view text, const std::string& source, size_t maxBytes) {
    if (text.size() > maxBytes)
        throw BoundedJson::Error(source + " is larger than " + std::to_string(maxBytes) + " bytes");
    try {
        Json result;
        DepthLimitedBuilder<Json> builder(result);
        Json::sax_parse(text.begin(), text.end(), &builder);
        return result;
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
    // Without a wait: a pipe opens at once with O_NONBLOCK, and anything but a regular file (a pipe,
    // a device, a folder) is refused before a byte is read.
    int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        throw Error(name + " cannot be read: " + std::strerror(errno));
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        throw Error(name + " is not a regular file");
    }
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
