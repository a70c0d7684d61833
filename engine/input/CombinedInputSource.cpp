/*
 * Owns a list of input sources and hands them the same frame builder in turn; a null source is not
 * added.
 */
#include "engine/input/CombinedInputSource.h"

namespace engine {

CombinedInputSource& CombinedInputSource::Add(std::unique_ptr<IInputSource> source) {
    if (source)
        sources_.push_back(std::move(source));
    return *this;
}

void CombinedInputSource::Poll(InputFrameBuilder& frame) {
    for (const std::unique_ptr<IInputSource>& source : sources_)
        source->Poll(frame);
}

} // namespace engine
