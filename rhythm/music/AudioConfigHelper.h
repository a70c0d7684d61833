#pragma once
// Hands out the device's audio configuration (the Android one).

namespace game {

class AbstractAudioConfig;

class AudioConfigHelper {
public:
    static AudioConfigHelper& Instance();
    AbstractAudioConfig& GetAudioConfig();
};

} // namespace game
