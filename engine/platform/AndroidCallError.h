#pragma once
// A call into Android's Java classes that failed (missing method, service or permission).

#include <stdexcept>
#include <string>

namespace engine {

class AndroidCallError : public std::runtime_error {
public:
    explicit AndroidCallError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace engine
