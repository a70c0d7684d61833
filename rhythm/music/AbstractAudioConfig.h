#pragma once
// What the device tells about its sound output: the music stream volume and the output's kind.

#include "frame/services/AudioDeviceType.h"

namespace game {

class AbstractAudioConfig {
public:
    virtual ~AbstractAudioConfig() = default;
    /// The music stream volume, in the device's steps.
    virtual int GetVolume() = 0;
    virtual AudioDeviceType GetAudioDeviceType() = 0;
};

} // namespace game
