#include "engine/input/InputSnapshot.h"

#include <stdexcept>
#include <string>

namespace engine {

InputSnapshot::InputSnapshot() {
    // Room for every finger a phone reports, so that frames never allocate.
    touches_.reserve(16);
    inputString_.reserve(64);
}

const Touch& InputSnapshot::GetTouch(int index) const {
    if (index < 0 || index >= touchCount())
        throw std::out_of_range("Input::GetTouch(" + std::to_string(index) + "): there are " +
                                std::to_string(touchCount()) + " touches this frame");
    return touches_[static_cast<size_t>(index)];
}

} // namespace engine
