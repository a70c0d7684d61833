#pragma once
// Base of the filter components. A filter works on the sound of its own object (every source there,
// mixed), after the filters added before it; disabling or destroying it takes it out of the chain at
// the next block. Its signal processing lives in an AudioFilterDsp made with the component, so the
// audio thread never allocates.

#include "engine/core/Component.h"

#include <memory>

namespace engine {

class AudioEngine;
class AudioFilterDsp;
class GameObject;

class AudioFilter : public Component {
public:
    ~AudioFilter() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    explicit AudioFilter(std::unique_ptr<AudioFilterDsp> dsp);
    /// The output rate of the engine the filter's processing was made for.
    static int OutputRate();
    AudioFilterDsp* Dsp() const { return dsp_.get(); }

private:
    friend class AudioEngine;
    void Release();

    AudioEngine* engine_;
    std::unique_ptr<AudioFilterDsp> dsp_;
    const GameObject* busOwner_ = nullptr;
    bool everEnabled_ = false;
};

} // namespace engine
