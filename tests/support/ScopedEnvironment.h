#pragma once
// Sets an environment variable for one scope (a test's body), and puts the previous value back when
// the scope ends, also when an assertion ends it early.

#include <cstdlib>
#include <optional>
#include <string>

namespace game::testing {

class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name, const std::string& value) : name(std::move(name)) {
        if (const char* old = std::getenv(this->name.c_str()))
            previous = old;
        setenv(this->name.c_str(), value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (previous)
            setenv(name.c_str(), previous->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string name;
    std::optional<std::string> previous;
};

} // namespace game::testing
