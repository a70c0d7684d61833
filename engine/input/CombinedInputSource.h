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

    /// The first source of type T among those added, or null; a game clock lent to a script finds the
    /// script this way in a window run.
    template <class T> T* Find() const {
        for (const std::unique_ptr<IInputSource>& source : sources_)
            if (auto* found = dynamic_cast<T*>(source.get()))
                return found;
        return nullptr;
    }

private:
    std::vector<std::unique_ptr<IInputSource>> sources_;
};

} // namespace engine
