#pragma once
// Several input sources feeding one frame, polled in the order they were added: a window run with a
// script takes the window's own events from SDL and the player's from the script.

#include "engine/input/IInputSource.h"

#include <memory>
#include <vector>

namespace engine {

class CombinedInputSource : public IInputSource {
public:
    CombinedInputSource& Add(std::unique_ptr<IInputSource> source);

    void Poll(InputFrameBuilder& frame) override;

private:
    std::vector<std::unique_ptr<IInputSource>> sources_;
};

} // namespace engine
