/*
 * Lets callers reach the audio configuration through its abstract type, without naming the Android
 * class behind it.
 */
#include "rhythm/music/AudioConfigHelper.h"

#include "engine/core/Engine.h"
#include "rhythm/music/AndroidAudioConfig.h"

namespace game {

AudioConfigHelper& AudioConfigHelper::Instance() {
    return engine::Engine::Current().Local<AudioConfigHelper>();
}

AbstractAudioConfig& AudioConfigHelper::GetAudioConfig() {
    return AndroidAudioConfig::Instance();
}

} // namespace game
