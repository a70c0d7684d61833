// hg_synth: renders a score file to OGG Vorbis (or WAV, by the output's extension). The build runs
// it on every content/**/*.score.json, writing <build>/content/<same path without .score.json>.ogg.
//
//   hg_synth <score.score.json> <out.ogg|out.wav>
//
// Score format (JSON). Times of events are in beats; envelope and filter times are in seconds.
// {
//   "tempo": 100,          beats per minute (default 60, so that beats are seconds)
//   "length": 16,          length in beats, or "lengthSeconds": 0.5; default: until the last sound ends
//   "loop": true,          what rings past the end is added onto the start, so the file loops seamlessly
//   "sampleRate": 48000, "channels": 2, "seed": 1,
//   "gain": -3,            dB on the whole mix
//   "peak": -1,            normalise the mix to this peak in dBFS (after "gain")
//   "loudness": -16,       instead, bring the mix to this integrated loudness (LUFS, 48 kHz only), then
//                          limit its peaks to "peak" (default -1 dBFS)
//   "instruments": {
//     "kick": { "preset": "kick" },
//     "open": { "preset": "hat", "decay": 0.3 },      other keys change every layer of the preset
//     "lead": { "gain": -6, "note": "A4", "layers": [ LAYER, ... ] }
//   },
//   "events": [ EVENT, ... ],
//   "steps":  [ STEPS, ... ],
//   "patterns": { "groove": { "length": 4, "events": [...], "steps": [...] } },
//   "sequence": [ { "pattern": "groove", "at": 0, "repeat": 4, "transpose": 0 } ]
// }
// EVENT: { "at": 1.5, "instrument": "lead", "note": "C4" | 60, "notes": ["C4", "E4", "G4"], "freq": 440,
//          "duration": 0.5 (beats of gate, default 0.25), "velocity": 0.8, "pan": -0.3 }
// STEPS: { "instrument": "hat", "pattern": "x.x.|X.x.", "step": 0.25, "at": 0, "velocity": 0.8,
//          "accent": 1.0, "note": "C2" }     x hit, X accented hit, . or - rest, space and | ignored
//        "swing": 0.2      every second slot comes this share of a step late
//        "line": ["E2", "G2", ["E3", "G3", "B3"], "."]   each hit in turn takes the next note or
//                          chord of the line (cycling); "." silences that hit
// LAYER (one sound of an instrument, all keys optional):
//   "wave": "sine" | "triangle" | "saw" | "square" | "noise" | "click" (a single impulse)
//   "freq": Hz (fixed; default the event's note), "ratio": of the note, "detune": cents,
//   "sweepFrom": pitch multiple at the start, falling to 1 over "sweepTime" s,
//   "sweepCurve": "exp" (fast then slow, default) | "linear",
//   "pulseWidth": 0.5 (square),
//   "attack", "decay", "release": seconds (decay and release fall 60 dB), "sustain": 0..1,
//     with sustain 0 the sound rings out its decay whatever the note's duration,
//   "hold": seconds of gate instead of the event's duration,
//   "filter": "lowpass" | "highpass" | "bandpass", "cutoff": Hz, "cutoffEnd": Hz (glides over
//     "cutoffTime" s, default the gate), "q": 0.707,
//   "gain": dB, "pan": -1..1 (added to the event's)
// Presets: kick, snare, hat, openhat, clap, bass, chord, pluck, click, noise (a filtered noise sweep
// held for the note), tone.
// Noise is seeded from "seed" and the event's place, so a score renders the same every time.

#include "Score.h"
#include "Synth.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sndfile.h>
#include <sstream>
#include <string>

namespace {

bool Write(const std::filesystem::path& path, const std::vector<float>& samples, int channels, int rate) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    const bool wav = path.extension() == ".wav";
    info.format = wav ? (SF_FORMAT_WAV | SF_FORMAT_FLOAT) : (SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    SNDFILE* sf = sf_open(path.string().c_str(), SFM_WRITE, &info);
    if (sf == nullptr) {
        std::fprintf(stderr, "hg_synth: cannot write %s: %s\n", path.string().c_str(), sf_strerror(nullptr));
        return false;
    }
    if (!wav) {
        double quality = 0.6;
        sf_command(sf, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    }
    const sf_count_t frames = static_cast<sf_count_t>(samples.size() / static_cast<size_t>(channels));
    // In blocks: libsndfile's Vorbis encoder crashes on one very large write (a whole track).
    constexpr sf_count_t kBlock = 8192;
    sf_count_t written = 0;
    while (written < frames) {
        const sf_count_t n = std::min(kBlock, frames - written);
        const sf_count_t done = sf_writef_float(sf, samples.data() + written * channels, n);
        written += done;
        if (done != n)
            break;
    }
    const bool ok = written == frames;
    if (!ok)
        std::fprintf(stderr, "hg_synth: writing %s failed: %s\n", path.string().c_str(), sf_strerror(sf));
    sf_close(sf);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: hg_synth <score.score.json> <out.ogg|out.wav>\n");
        return 2;
    }
    const std::filesystem::path in = argv[1];
    const std::filesystem::path out = argv[2];
    std::ifstream file(in, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "hg_synth: cannot read %s\n", in.string().c_str());
        return 1;
    }
    std::ostringstream text;
    text << file.rdbuf();

    synth::Score score;
    try {
        score = synth::ReadScore(text.str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", in.string().c_str(), e.what());
        return 1;
    }
    const std::vector<float> samples = synth::Render(score);
    if (samples.empty()) {
        std::fprintf(stderr, "%s: the score makes no sound\n", in.string().c_str());
        return 1;
    }

    // Written beside the target and renamed, so an interrupted build never leaves half a file.
    std::error_code ec;
    std::filesystem::create_directories(out.parent_path(), ec);
    const std::filesystem::path partial =
        out.parent_path() / (out.stem().string() + ".part" + out.extension().string());
    if (!Write(partial, samples, score.channels, score.sampleRate)) {
        std::filesystem::remove(partial, ec);
        return 1;
    }
    std::filesystem::rename(partial, out, ec);
    if (ec) {
        std::fprintf(stderr, "hg_synth: cannot move %s into place: %s\n", out.string().c_str(),
                     ec.message().c_str());
        return 1;
    }
    return 0;
}
