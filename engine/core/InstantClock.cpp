/*
 * Reads the standard library's steady clock as fractional seconds in a double.
 */
#include "engine/core/InstantClock.h"

#include <chrono>

namespace engine {

double InstantClock::Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace engine
