/*
 * Defines the kinds of line the research log can hold and the text that stands for each.
 * SessionLogManager passes a key to EnumName and writes the resulting name after the timestamp, so
 * renaming a text here changes the log's format.
 */
#pragma once
// The key of a research log line; a line shows the key's name.

#include "frame/core/EnumNames.h"

#include <array>
#include <string_view>
#include <utility>

namespace game {

enum class SessionLogKey {
    AudioDeviceType = 0,
    AudioVolume = 1,
    DeviceImei = 2, // never written
    LatencyMs = 3,
    AppStart = 4,
    LevelTrialStart = 5,
    LevelTrialPause = 6,
    LevelTrialResume = 7,
    LevelTrialQuit = 8,
    LevelTrialComplete = 9,
    RawTapsTimes = 10,
    RhythmicPerformances = 11,
    Summary = 12,
};

template <> struct EnumNames<SessionLogKey> {
    // Each key needs its pair here, and the size must grow with the list: too many pairs do not
    // compile, while too few leave entries with key 0 and an empty name.
    static constexpr std::array<std::pair<SessionLogKey, std::string_view>, 13> values{{
        {SessionLogKey::AudioDeviceType, "AudioDeviceType"},
        {SessionLogKey::AudioVolume, "AudioVolume"},
        {SessionLogKey::DeviceImei, "DeviceImei"},
        {SessionLogKey::LatencyMs, "LatencyMs"},
        {SessionLogKey::AppStart, "AppStart"},
        {SessionLogKey::LevelTrialStart, "LevelTrialStart"},
        {SessionLogKey::LevelTrialPause, "LevelTrialPause"},
        {SessionLogKey::LevelTrialResume, "LevelTrialResume"},
        {SessionLogKey::LevelTrialQuit, "LevelTrialQuit"},
        {SessionLogKey::LevelTrialComplete, "LevelTrialComplete"},
        {SessionLogKey::RawTapsTimes, "RawTapsTimes"},
        {SessionLogKey::RhythmicPerformances, "RhythmicPerformances"},
        {SessionLogKey::Summary, "Summary"},
    }};
};

} // namespace game
