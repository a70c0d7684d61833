/*
 * Turns the JSON text of a score into a Score ready for Render, with patterns unrolled into one
 * flat list of events and notes turned into Hz. ReadScore takes the settings first, then the
 * instruments, then the events, and at the end checks that each event names a known instrument. An
 * instrument is built in stages, from a preset or its own layers to the keys laid over them, each
 * stage changing just the keys it finds. A problem ends the reading with an exception, so a partly
 * read Score is not returned.
 */
#include "Score.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace synth {

using nlohmann::json;

namespace {

// Being noreturn, it lets a parser that must return a value end on a Fail with no return after it.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

// A missing key gives the fallback, while a key that is there with another type, null included, is
// refused instead of defaulted.
double Number(const json& j, const char* key, double fallback, const std::string& where) {
    if (!j.contains(key))
        return fallback;
    if (!j[key].is_number())
        Fail(where, std::string("\"") + key + "\" must be a number");
    return j[key].get<double>();
}

Wave ParseWave(const std::string& s, const std::string& where) {
    if (s == "sine")
        return Wave::Sine;
    if (s == "triangle")
        return Wave::Triangle;
    if (s == "saw")
        return Wave::Saw;
    if (s == "square")
        return Wave::Square;
    if (s == "noise")
        return Wave::Noise;
    if (s == "click")
        return Wave::Click;
    Fail(where, "unknown wave \"" + s + "\"");
}

// "none" is a real choice: laid over a preset, it switches off the filter the preset's layers came
// with.
FilterType ParseFilter(const std::string& s, const std::string& where) {
    if (s == "none")
        return FilterType::None;
    if (s == "lowpass")
        return FilterType::LowPass;
    if (s == "highpass")
        return FilterType::HighPass;
    if (s == "bandpass")
        return FilterType::BandPass;
    Fail(where, "unknown filter \"" + s + "\"");
}

// Applies the keys present in j to the layer.
void ApplyLayer(Layer& l, const json& j, const std::string& where) {
    if (j.contains("wave"))
        l.wave = ParseWave(j["wave"].get<std::string>(), where);
    // The layer's present value is the fallback, so an absent key leaves it alone and the function
    // can run several times on one layer.
    l.freq = Number(j, "freq", l.freq, where);
    l.ratio = Number(j, "ratio", l.ratio, where);
    l.detune = Number(j, "detune", l.detune, where);
    l.sweepFrom = Number(j, "sweepFrom", l.sweepFrom, where);
    l.sweepTime = Number(j, "sweepTime", l.sweepTime, where);
    if (j.contains("sweepCurve"))
        l.sweepCurve = j["sweepCurve"].get<std::string>() == "linear" ? Curve::Linear : Curve::Exponential;
    l.pulseWidth = Number(j, "pulseWidth", l.pulseWidth, where);
    l.attack = Number(j, "attack", l.attack, where);
    l.decay = Number(j, "decay", l.decay, where);
    l.sustain = Number(j, "sustain", l.sustain, where);
    l.release = Number(j, "release", l.release, where);
    l.hold = Number(j, "hold", l.hold, where);
    if (j.contains("filter"))
        l.filter = ParseFilter(j["filter"].get<std::string>(), where);
    l.cutoff = Number(j, "cutoff", l.cutoff, where);
    l.cutoffEnd = Number(j, "cutoffEnd", l.cutoffEnd, where);
    l.cutoffTime = Number(j, "cutoffTime", l.cutoffTime, where);
    l.q = Number(j, "q", l.q, where);
    l.gain = Number(j, "gain", l.gain, where);
    l.pan = Number(j, "pan", l.pan, where);
    // Checked on the merged layer, after the new keys are in. Zero times pass, since Envelope has
    // a branch for each of them.
    if (l.attack < 0 || l.decay < 0 || l.release < 0)
        Fail(where, "envelope times must not be negative");
    if (l.sustain < 0 || l.sustain > 1)
        Fail(where, "\"sustain\" must be within 0 and 1");
    // The filter divides by q.
    if (l.q <= 0)
        Fail(where, "\"q\" must be above 0");
}

Layer L(Wave w) {
    Layer l;
    l.wave = w;
    return l;
}

// Built-in instruments; a score's instrument may start from one and change its layers' settings.
Instrument Preset(const std::string& name, const std::string& where) {
    Instrument in;
    if (name == "kick") {
        Layer body = L(Wave::Sine);
        // With the default of 50 Hz the pitch starts at 50 * 3.2 = 160 Hz and is back near 50
        // after 0.09 s.
        body.sweepFrom = 3.2, body.sweepTime = 0.09, body.attack = 0.0008, body.decay = 0.45;
        Layer click = L(Wave::Noise);
        click.filter = FilterType::LowPass, click.cutoff = 4000, click.attack = 0.0003, click.decay = 0.012;
        click.gain = -12;
        in.layers = {body, click};
        in.defaultFreq = 50;
    } else if (name == "snare") {
        Layer tone = L(Wave::Triangle);
        // The fixed freq keeps the drum at 190 Hz whatever note the event gives; the sweep starts
        // it at 190 * 1.6 = 304 Hz.
        tone.freq = 190, tone.sweepFrom = 1.6, tone.sweepTime = 0.04, tone.attack = 0.0005, tone.decay = 0.11;
        tone.gain = -5;
        Layer noise = L(Wave::Noise);
        noise.filter = FilterType::HighPass, noise.cutoff = 1100, noise.attack = 0.0005, noise.decay = 0.2;
        noise.gain = -3;
        in.layers = {tone, noise};
    } else if (name == "hat") {
        Layer n = L(Wave::Noise);
        n.filter = FilterType::HighPass, n.cutoff = 7500, n.q = 0.9, n.attack = 0.0003, n.decay = 0.05;
        n.gain = -6;
        in.layers = {n};
    } else if (name == "openhat") {
        Layer n = L(Wave::Noise);
        n.filter = FilterType::HighPass, n.cutoff = 6500, n.q = 0.9, n.attack = 0.0005, n.decay = 0.35;
        n.gain = -8;
        in.layers = {n};
    } else if (name == "clap") {
        Layer n = L(Wave::Noise);
        n.filter = FilterType::BandPass, n.cutoff = 1400, n.q = 1.2, n.attack = 0.001, n.decay = 0.18;
        in.layers = {n};
    } else if (name == "bass") {
        Layer saw = L(Wave::Saw);
        // The sustain above 0 makes the event's duration count here, unlike in the drums above,
        // which ring out their decay.
        saw.filter = FilterType::LowPass, saw.cutoff = 1400, saw.cutoffEnd = 300, saw.cutoffTime = 0.2;
        saw.q = 1.4, saw.attack = 0.003, saw.decay = 0.35, saw.sustain = 0.5, saw.release = 0.06;
        Layer sub = L(Wave::Sine);
        sub.attack = 0.003, sub.decay = 0.4, sub.sustain = 0.6, sub.release = 0.06, sub.gain = -3;
        in.layers = {saw, sub};
        in.defaultFreq = 55;
    } else if (name == "chord") {
        Layer a = L(Wave::Saw);
        a.detune = -8, a.filter = FilterType::LowPass, a.cutoff = 3200, a.cutoffEnd = 1100,
        a.cutoffTime = 0.25;
        a.attack = 0.003, a.decay = 0.3, a.sustain = 0.3, a.release = 0.08, a.gain = -9, a.pan = -0.3;
        // Copied once the first saw is fully set, so the two differ just in detune and pan: 16
        // cents apart, one to each side.
        Layer b = a;
        b.detune = 8, b.pan = 0.3;
        Layer c = L(Wave::Square);
        c.pulseWidth = 0.3, c.filter = FilterType::LowPass, c.cutoff = 2500, c.attack = 0.003, c.decay = 0.2;
        c.sustain = 0.2, c.release = 0.06, c.gain = -15;
        in.layers = {a, b, c};
    } else if (name == "pluck") {
        Layer s = L(Wave::Square);
        s.filter = FilterType::LowPass, s.cutoff = 4000, s.cutoffEnd = 800, s.cutoffTime = 0.15;
        s.attack = 0.002, s.decay = 0.25, s.gain = -6;
        in.layers = {s};
    } else if (name == "click") {
        Layer tone = L(Wave::Sine);
        tone.attack = 0.0002, tone.decay = 0.025;
        Layer tick = L(Wave::Noise);
        tick.filter = FilterType::HighPass, tick.cutoff = 3000, tick.attack = 0.0001, tick.decay = 0.006;
        tick.gain = -4;
        in.layers = {tone, tick};
        in.defaultFreq = 2000;
    } else if (name == "noise") {
        Layer n = L(Wave::Noise);
        // No decay and full sustain hold the level steady from the attack's end until the gate
        // closes.
        n.filter = FilterType::BandPass, n.cutoff = 600, n.q = 1.5, n.attack = 0.01, n.decay = 0.0;
        n.sustain = 1.0, n.release = 0.05;
        in.layers = {n};
    } else if (name == "tone") {
        Layer t = L(Wave::Sine);
        t.attack = 0.005, t.decay = 0.0, t.sustain = 1.0, t.release = 0.05;
        in.layers = {t};
    } else {
        Fail(where, "unknown preset \"" + name + "\"");
    }
    return in;
}

Instrument ParseInstrument(const json& j, const std::string& where) {
    if (!j.is_object())
        Fail(where, "an instrument is an object");
    Instrument in;
    if (j.contains("preset"))
        in = Preset(j["preset"].get<std::string>(), where);
    // Own layers replace the preset's, but its default frequency stays: "kick" with new layers
    // still plays at 50 Hz when no note is given.
    if (j.contains("layers")) {
        in.layers.clear();
        int i = 0;
        for (const auto& lj : j["layers"]) {
            Layer l;
            ApplyLayer(l, lj, where + ".layers[" + std::to_string(i++) + "]");
            in.layers.push_back(l);
        }
    }
    // Also catches an empty "layers" list, which would make an instrument without sound.
    if (in.layers.empty())
        Fail(where, "needs a \"preset\" or \"layers\"");
    // Other keys change every layer ("decay": 0.3 on a hat opens it).
    json common = j;
    // Some of these keys have another meaning for the whole instrument. A "gain" left in would
    // overwrite each layer's own gain and then count again in RenderLayer, and a "freq" would pin
    // the layers so that notes no longer change their pitch.
    for (const char* k : {"preset", "layers", "gain", "note", "freq", "pan"})
        common.erase(k);
    // Runs after the layers are read, so the common key wins: "decay": 0.3 beside a layer with
    // "decay": 0.1 gives 0.3.
    for (auto& l : in.layers)
        ApplyLayer(l, common, where);
    in.gain = Number(j, "gain", 0.0, where);
    if (j.contains("note"))
        in.defaultFreq =
            NoteFrequency(j["note"].is_string() ? j["note"].get<std::string>() : j["note"].dump());
    // Read after "note", so "freq" wins when both are given.
    in.defaultFreq = Number(j, "freq", in.defaultFreq, where);
    return in;
}

// A number goes through its text form, so fractions work: 60.5 lies a quarter tone above middle C.
double NoteOf(const json& j, const std::string& where) {
    if (j.is_number())
        return NoteFrequency(j.dump());
    if (j.is_string())
        return NoteFrequency(j.get<std::string>());
    Fail(where, "a note is a name (\"A4\") or a MIDI number");
}

// Events of a list (and "steps" rows), shifted by `offset` beats and `transpose` semitones.
void ReadEvents(const json& holder, double offset, double transpose, std::vector<Event>& out,
                const std::string& where) {
    // The factor for frequencies: 12 semitones give 2, -12 give 0.5. It is applied to "freq"
    // values in Hz as well as to notes.
    const double shift = std::pow(2.0, transpose / 12.0);
    if (holder.contains("events")) {
        int i = 0;
        for (const auto& e : holder["events"]) {
            const std::string w = where + ".events[" + std::to_string(i++) + "]";
            Event ev;
            ev.at = offset + Number(e, "at", 0.0, w);
            if (!e.contains("instrument"))
                Fail(w, "needs an \"instrument\"");
            ev.instrument = e["instrument"].get<std::string>();
            // "note", "notes" and "freq" add up to one chord. With none of them the list stays
            // empty and Render takes the instrument's default frequency, which the transposition
            // does not touch.
            if (e.contains("note"))
                ev.freqs.push_back(NoteOf(e["note"], w) * shift);
            if (e.contains("notes"))
                for (const auto& n : e["notes"])
                    ev.freqs.push_back(NoteOf(n, w) * shift);
            if (e.contains("freq"))
                ev.freqs.push_back(Number(e, "freq", 0.0, w) * shift);
            ev.duration = Number(e, "duration", ev.duration, w);
            ev.velocity = Number(e, "velocity", ev.velocity, w);
            ev.pan = Number(e, "pan", ev.pan, w);
            out.push_back(ev);
        }
    }
    if (holder.contains("steps")) {
        int i = 0;
        for (const auto& s : holder["steps"]) {
            const std::string w = where + ".steps[" + std::to_string(i++) + "]";
            if (!s.contains("instrument") || !s.contains("pattern"))
                Fail(w, "needs \"instrument\" and \"pattern\"");
            const std::string pattern = s["pattern"].get<std::string>();
            // With the default step of a quarter beat, 16 slots fill 4 beats, the default length
            // of a pattern.
            const double step = Number(s, "step", 0.25, w);
            const double start = offset + Number(s, "at", 0.0, w);
            const double velocity = Number(s, "velocity", 0.8, w);
            const double accent = Number(s, "accent", 1.0, w);
            // Swing delays every second slot by this share of a step.
            const double swing = Number(s, "swing", 0.0, w);
            std::vector<double> freqs;
            if (s.contains("note"))
                freqs.push_back(NoteOf(s["note"], w) * shift);
            if (s.contains("notes"))
                for (const auto& n : s["notes"])
                    freqs.push_back(NoteOf(n, w) * shift);
            // A line gives each hit in turn its own note or chord ("." rests that hit).
            std::vector<std::vector<double>> line;
            if (s.contains("line")) {
                if (!s["line"].is_array() || s["line"].empty())
                    Fail(w, "\"line\" is a list of notes or chords");
                // A "." is stored as an empty chord instead of being dropped, so it keeps its turn
                // in the line.
                for (const auto& n : s["line"]) {
                    std::vector<double> chord;
                    if (n.is_array()) {
                        for (const auto& m : n)
                            chord.push_back(NoteOf(m, w) * shift);
                    } else if (!(n.is_string() && n.get<std::string>() == ".")) {
                        chord.push_back(NoteOf(n, w) * shift);
                    }
                    line.push_back(chord);
                }
            }
            // Two counters: slot moves with each mark that takes time and sets when a hit sounds;
            // hit moves with x and X alone and picks the entry of the line.
            int slot = 0;
            size_t hit = 0;
            for (char c : pattern) {
                if (c == ' ' || c == '|')
                    continue; // bar marks for the reader
                if (c == 'x' || c == 'X') {
                    Event ev;
                    // With step 0.25 and swing 0.2, slot 1 sounds at 0.25 + 0.05 = 0.30 beats
                    // after the start, while slot 2 stays at 0.50.
                    ev.at = start + slot * step + (slot % 2 == 1 ? swing * step : 0.0);
                    ev.instrument = s["instrument"].get<std::string>();
                    ev.freqs = freqs;
                    ev.duration = Number(s, "duration", step, w);
                    ev.velocity = c == 'X' ? accent : velocity;
                    ev.pan = Number(s, "pan", 0.0, w);
                    bool rest = false;
                    if (!line.empty()) {
                        // The line replaces the row's own notes and starts over when it runs out:
                        // with three entries, the fourth hit takes the first one again.
                        ev.freqs = line[hit % line.size()];
                        // The flag is needed because an event with no frequencies would sound at
                        // the instrument's default instead of resting.
                        rest = ev.freqs.empty();
                    }
                    ++hit;
                    if (!rest)
                        out.push_back(ev);
                } else if (c != '.' && c != '-') {
                    Fail(w, std::string("unknown step mark '") + c + "' (x, X, . or -)");
                }
                // Rests come here too, so "." and "-" both pass one step of time; "-" does not
                // lengthen the note before it.
                ++slot;
            }
        }
    }
}

} // namespace

double NoteFrequency(const std::string& note) {
    if (note.empty())
        throw std::runtime_error("empty note");
    // A digit or a minus in front means a MIDI number, where 69 is 440 Hz and 12 steps are an
    // octave: "57" gives 220 Hz.
    if (std::isdigit(static_cast<unsigned char>(note[0])) || note[0] == '-') {
        const double midi = std::stod(note);
        return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
    }
    // Semitones above C, because the octave number changes at C and not at A.
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
    if (letter < 'A' || letter > 'G')
        throw std::runtime_error("bad note \"" + note + "\"");
    int semitone = base[letter - 'A'];
    size_t i = 1;
    // Accidentals add up, so "C##4" is D4. The letter is taken before this loop, which makes "bb3"
    // a B flat.
    while (i < note.size() && (note[i] == '#' || note[i] == 'b'))
        semitone += note[i++] == '#' ? 1 : -1;
    if (i >= note.size())
        throw std::runtime_error("note \"" + note + "\" needs an octave");
    // The rest may carry a minus: "C-1" is MIDI note 0.
    const int octave = std::stoi(note.substr(i));
    // "A4" gives (4 + 1) * 12 + 9 = 69, and "Eb2" gives 36 + 4 - 1 = 39. "Cb4" counts from octave
    // 4 and so lands on 59, the same key as "B3".
    const int midi = (octave + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Score ReadScore(const std::string& text) {
    json j;
    try {
        j = json::parse(text);
    } catch (const json::exception& e) {
        Fail("score", std::string("not valid JSON: ") + e.what());
    }
    // A second try block for values of the wrong type, which the JSON library reports while they
    // are read. The errors thrown by Fail are not json exceptions, so they pass through with their
    // own place in the text.
    try {
        Score s;
        s.tempo = Number(j, "tempo", s.tempo, "score");
        if (s.tempo <= 0)
            Fail("score", "\"tempo\" must be above 0");
        // Seconds per beat: at tempo 120 a beat is 0.5 s, so "length": 16 makes 8 s.
        // "lengthSeconds" is read afterwards and wins over it.
        const double beat = 60.0 / s.tempo;
        if (j.contains("length"))
            s.lengthSeconds = Number(j, "length", 0.0, "score") * beat;
        s.lengthSeconds = Number(j, "lengthSeconds", s.lengthSeconds, "score");
        s.sampleRate = static_cast<int>(Number(j, "sampleRate", s.sampleRate, "score"));
        s.channels = static_cast<int>(Number(j, "channels", s.channels, "score"));
        if (s.channels != 1 && s.channels != 2)
            Fail("score", "\"channels\" is 1 or 2");
        if (s.sampleRate < 8000 || s.sampleRate > 192000)
            Fail("score", "\"sampleRate\" out of range");
        // Goes through a double, so whole seeds are exact up to 2^53.
        s.seed = static_cast<uint64_t>(Number(j, "seed", 1.0, "score"));
        s.loop = j.value("loop", false);
        // The key's presence turns normalizing on, so "peak": 0 counts too. Along with "loudness"
        // the value serves as the limiter's ceiling instead.
        if (j.contains("peak")) {
            s.normalize = true;
            s.peakDb = Number(j, "peak", -1.0, "score");
        }
        s.gainDb = Number(j, "gain", 0.0, "score");
        if (j.contains("loudness")) {
            s.normalizeLoudness = true;
            s.loudnessLufs = Number(j, "loudness", -16.0, "score");
            // The filter coefficients in IntegratedLoudness fit this rate alone.
            if (s.sampleRate != 48000)
                Fail("score", "\"loudness\" is measured at 48000 Hz only");
        }
        // Render folds what lies past the end back to the start, and the length says where that
        // end is.
        if (s.loop && s.lengthSeconds <= 0)
            Fail("score", "a looping score needs a \"length\"");

        if (!j.contains("instruments") || !j["instruments"].is_object())
            Fail("score", "needs \"instruments\"");
        for (const auto& [name, ij] : j["instruments"].items())
            s.instruments[name] = ParseInstrument(ij, "instruments." + name);

        ReadEvents(j, 0.0, 0.0, s.events, "score");
        if (j.contains("sequence")) {
            const json patterns = j.value("patterns", json::object());
            int i = 0;
            for (const auto& entry : j["sequence"]) {
                const std::string w = "sequence[" + std::to_string(i++) + "]";
                const std::string name = entry.value("pattern", "");
                // Tested before the lookup, since operator[] on a const json must not be given a
                // missing key.
                if (!patterns.contains(name))
                    Fail(w, "unknown pattern \"" + name + "\"");
                const json& p = patterns[name];
                const double length = Number(p, "length", 4.0, "patterns." + name);
                const double at = Number(entry, "at", 0.0, w);
                const int repeat = static_cast<int>(Number(entry, "repeat", 1.0, w));
                const double transpose = Number(entry, "transpose", 0.0, w);
                // The length sets the distance between repeats and cuts nothing off: at 8 with
                // length 4, two repeats start at beats 8 and 12, and a longer note runs on into
                // the next one.
                for (int r = 0; r < repeat; ++r)
                    ReadEvents(p, at + r * length, transpose, s.events, "patterns." + name);
            }
        }
        // Done last, when the patterns have added their events too; Render relies on it when it
        // looks instruments up with at().
        for (const auto& e : s.events)
            if (!s.instruments.count(e.instrument))
                Fail("score", "unknown instrument \"" + e.instrument + "\"");
        return s;
    } catch (const json::exception& e) {
        Fail("score", e.what());
    }
}

} // namespace synth
