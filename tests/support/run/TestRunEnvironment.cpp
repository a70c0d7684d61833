// Built into every test program: before any test runs, the program sets the environment ctest gives
// it (HG_TEST_ENVIRONMENT, entries apart by '|': no display or sound device, the sources' folder, the games
// platform off), so that a program started by hand runs its tests as ctest does. Without it, a won level asks
// the games-platform question that no test answers and waits for it forever.

#include <cstdlib>
#include <string>

namespace {

bool SetTestEnvironment() {
    const std::string list = HG_TEST_ENVIRONMENT;
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find('|', start);
        if (end == std::string::npos)
            end = list.size();
        const std::string entry = list.substr(start, end - start);
        if (const size_t equals = entry.find('='); equals != std::string::npos && equals > 0)
            setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
        start = end + 1;
    }
    return true;
}

[[maybe_unused]] const bool environmentSet = SetTestEnvironment();

} // namespace
