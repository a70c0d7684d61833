#pragma once
// The score file read into plain values (see main.cpp for the format).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace synth {

enum class Wave { Sine, Triangle, Saw, Square, Noise, Click };
enum class FilterType { None, LowPass, HighPass, BandPass };
enum class Curve { Exponential, Linear };

struct Layer {
    Wave wave = Wave::Sine;
    double freq = 0.0;   // fixed frequency; 0 takes the note's
    double ratio = 1.0;  // of the note's frequency
    double detune = 0.0; // cents
    double sweepFrom = 1.0;
    double sweepTime = 0.05;
    Curve sweepCurve = Curve::Exponential;
    double pulseWidth = 0.5;
    double attack = 0.002;
    double decay = 0.3;
    double sustain = 0.0;
    double release = 0.05;
    double hold = -1.0; // seconds of gate; < 0 takes the event's duration
    FilterType filter = FilterType::None;
    double cutoff = 1000.0;
    double cutoffEnd = -1.0;  // < 0: no glide
    double cutoffTime = -1.0; // < 0: the gate length
    double q = 0.707;
    double gain = 0.0; // dB
    double pan = 0.0;
};

struct Instrument {
    std::vector<Layer> layers;
    double gain = 0.0; // dB
    double defaultFreq = 220.0;
};

struct Event {
    double at = 0.0; // beats
    std::string instrument;
    std::vector<double> freqs; // empty: the instrument's default
    double duration = 0.25;    // beats
    double velocity = 1.0;
    double pan = 0.0;
};

struct Score {
    double tempo = 60.0;
    double lengthSeconds = -1.0; // < 0: up to the last sound's end
    int sampleRate = 48000;
    int channels = 2;
    uint64_t seed = 1;
    bool loop = false;
    bool normalize = false;
    double peakDb = -1.0;
    double gainDb = 0.0;
    /// Integrated loudness to reach (LUFS); the peaks are then limited to peakDb.
    bool normalizeLoudness = false;
    double loudnessLufs = -16.0;
    std::map<std::string, Instrument> instruments;
    std::vector<Event> events; // every event, patterns expanded
};

/// Reads a score; throws std::runtime_error with what is wrong and where.
Score ReadScore(const std::string& jsonText);
/// "A4" = 440 Hz, "C#3", "Eb2", or a MIDI number.
double NoteFrequency(const std::string& note);

} // namespace synth
