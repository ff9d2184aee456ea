/*
 * Turns recipe text into a flat list of voices and mixes them into one buffer of float samples.
 * The parser gathers settings into one open section, which becomes voices when the next section
 * starts or the text ends; a sequence yields one voice per pitch, per note, per repeat. Because
 * settings are combined that late, 'freq', 'bend' or 'tempo' may come in any order within a
 * section. Rendering fixes the buffer length first, adds the voices one after another, and applies
 * volume and clipping last.
 */
#include "tools/sound-synth/SoundRecipe.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace tools {

namespace {
constexpr double kPi = 3.14159265358979323846;

struct Note {
    double beat = 0.0;   // start within the pattern
    double beats = 1.0;  // length
    std::vector<double> pitches; // Hz; empty = rest; 0 = the voice's own pitch
};

struct Section {
    bool sequence = false;
    int line = 0;
    Voice voice;
    double tempo = 120.0;
    double gate = 0.9;
    double startBeats = 0.0;
    int repeat = 1;
    double patternBeats = 0.0;
    std::vector<Note> notes;
};

// Serves one run: m_line and m_errorLine are not reset, and results go straight into the Recipe
// passed in, which may be half filled after a failure.
class Parser {
public:
    Parser(const std::string& name, Recipe* recipe) : m_name(name), m_recipe(recipe) {}

    bool run(const std::string& text, std::string* error)
    {
        std::istringstream in(text);
        std::string raw;
        while (std::getline(in, raw)) {
            ++m_line;
            // A comment is a "#" that starts a word: "F#3" is a note, "# x" is not.
            for (std::size_t i = 0; i < raw.size(); ++i) {
                if (raw[i] == '#' && (i == 0 || raw[i - 1] == ' ' || raw[i - 1] == '\t')) {
                    raw.resize(i);
                    break;
                }
            }
            std::istringstream words(raw);
            std::vector<std::string> tokens;
            for (std::string w; words >> w;) tokens.push_back(w);
            if (tokens.empty()) continue;
            const std::string key = tokens[0];
            tokens.erase(tokens.begin());
            if (!line(key, tokens)) {
                // A section found faulty when the next one opens is reported at its own line.
                *error = m_name + ":" + std::to_string(m_errorLine != 0 ? m_errorLine : m_line) + ": " + m_error;
                return false;
            }
        }
        // The last section has no following line to close it. Both failures in finishSection() set
        // m_errorLine, so no fallback to m_line is needed.
        if (!finishSection()) {
            *error = m_name + ":" + std::to_string(m_errorLine) + ": " + m_error;
            return false;
        }
        // A sequence made of rests alone passes finishSection() but adds no voice, so it can end
        // up here too.
        if (m_recipe->voices.empty()) {
            *error = m_name + ":" + std::to_string(m_line) + ": the recipe plays nothing (no voice, no note)";
            return false;
        }
        return true;
    }

private:
    // Returns false so that a caller can report and leave in one statement. A later call replaces
    // the message, which lets pitch() and note() swap a general one for a more exact one.
    bool fail(const std::string& why)
    {
        m_error = why;
        return false;
    }

    // strtod must use up the whole word, so '12x' is refused, as are 'nan', 'inf' and values that
    // overflow to infinity.
    bool number(const std::string& key, const std::string& text, double* out)
    {
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        if (end == text.c_str() || *end != '\0' || !std::isfinite(v)) {
            return fail("'" + key + "': expected a number, got '" + text + "'");
        }
        *out = v;
        return true;
    }

    // A number within [lo, hi].
    bool ranged(const std::string& key, const std::string& text, double lo, double hi, double* out)
    {
        if (!number(key, text, out)) return false;
        if (*out < lo || *out > hi) {
            std::ostringstream why;
            why << "'" << key << "': " << text << " is outside " << lo << " to " << hi;
            return fail(why.str());
        }
        return true;
    }

    // A note name is tried first: 'A4' gives 440, while '440' falls through to number(). Zero
    // passes here and is judged later.
    bool pitch(const std::string& key, const std::string& text, double* out)
    {
        if (noteFrequency(text, out)) return true;
        if (!number(key, text, out)) return fail("'" + key + "': expected Hz or a note name, got '" + text + "'");
        if (*out < 0.0 || *out > 20000.0) return fail("'" + key + "': " + text + " Hz is outside 0 to 20000");
        return true;
    }

    bool count(const std::string& key, const std::vector<std::string>& values, std::size_t lo, std::size_t hi)
    {
        if (values.size() >= lo && values.size() <= hi) return true;
        std::string want = std::to_string(lo);
        if (hi != lo) want += hi > 8 ? " or more" : " or " + std::to_string(hi);
        return fail("'" + key + "' takes " + want + " value" + (hi == 1 && lo == 1 ? "" : "s") + ", got " +
                    std::to_string(values.size()));
    }

    bool line(const std::string& key, const std::vector<std::string>& v)
    {
        if (key == "voice" || key == "sequence") {
            // The open section must be finished before m_section is overwritten, or its voices
            // would be lost.
            if (!count(key, v, 0, 0) || !finishSection()) return false;
            m_section = Section();
            m_section.sequence = key == "sequence";
            m_section.line = m_line;
            // The line number gives each section its own noise: the product wraps modulo 2^32, and
            // the odd factor keeps different lines distinct. Adding a line above a section
            // therefore changes its noise.
            m_section.voice.seed = static_cast<std::uint32_t>(m_line) * 2654435761u + 1u;
            m_inSection = true;
            return true;
        }
        if (key == "rate" || key == "length" || key == "volume" || key == "loop") {
            if (m_inSection) return fail("'" + key + "' belongs before the first voice or sequence");
            if (!count(key, v, 1, 1)) return false;
            double x = 0.0;
            if (key == "rate") {
                if (!ranged(key, v[0], 8000, 96000, &x)) return false;
                m_recipe->sampleRate = static_cast<int>(x);
            } else if (key == "length") {
                if (!ranged(key, v[0], 0.001, 600, &m_recipe->length)) return false;
            } else if (key == "volume") {
                if (!ranged(key, v[0], 0, 4, &m_recipe->volume)) return false;
            } else {
                if (v[0] != "on" && v[0] != "off") return fail("'loop': expected on or off, got '" + v[0] + "'");
                m_recipe->loop = v[0] == "on";
            }
            return true;
        }
        if (!m_inSection) return fail("'" + key + "' needs a voice or sequence line before it");
        return sectionKey(key, v);
    }

    bool sectionKey(const std::string& key, const std::vector<std::string>& v)
    {
        Voice& voice = m_section.voice;
        const bool seq = m_section.sequence;
        if (key == "wave") {
            if (!count(key, v, 1, 1)) return false;
            static const std::pair<const char*, Wave> kWaves[] = {{"sine", Wave::Sine},
                                                                  {"square", Wave::Square},
                                                                  {"saw", Wave::Saw},
                                                                  {"triangle", Wave::Triangle},
                                                                  {"noise", Wave::Noise}};
            for (const auto& w : kWaves) {
                if (v[0] == w.first) {
                    voice.wave = w.second;
                    return true;
                }
            }
            return fail("'wave': expected sine, square, saw, triangle or noise, got '" + v[0] + "'");
        }
        if (key == "freq") return count(key, v, 1, 1) && pitch(key, v[0], &voice.freq);
        if (key == "slide") {
            if (seq) return fail("'slide' is for voices; a sequence bends each note with 'bend'");
            // A freqEnd of 0 means no slide to the renderer, so checkSlide() refuses it as a
            // target although pitch() lets it through.
            return count(key, v, 1, 1) && pitch(key, v[0], &voice.freqEnd) && checkSlide();
        }
        if (key == "bend") {
            double ratio = 0.0;
            if (!count(key, v, 1, 1) || !ranged(key, v[0], 0.01, 100, &ratio)) return false;
            // Kept as a ratio until finishSection(), because 'freq' may still follow on a later
            // line.
            m_bend = ratio;
            return true;
        }
        if (key == "start") {
            return count(key, v, 1, 1) && ranged(key, v[0], 0, 100000, seq ? &m_section.startBeats : &voice.start);
        }
        if (key == "duration") {
            if (seq) return fail("'duration' is not used in a sequence: the notes give the lengths");
            return count(key, v, 1, 1) && ranged(key, v[0], 0.001, 600, &voice.duration);
        }
        if (key == "adsr") {
            if (!count(key, v, 4, 4)) return false;
            return ranged("adsr attack", v[0], 0, 60, &voice.attack) &&
                   ranged("adsr decay", v[1], 0, 60, &voice.decay) &&
                   ranged("adsr sustain", v[2], 0, 1, &voice.sustain) &&
                   ranged("adsr release", v[3], 0, 60, &voice.release);
        }
        if (key == "level") return count(key, v, 1, 1) && ranged(key, v[0], 0, 4, &voice.level);
        if (key == "duty") return count(key, v, 1, 1) && ranged(key, v[0], 0.01, 0.99, &voice.duty);
        if (key == "lowpass") {
            if (!count(key, v, 1, 2) || !ranged(key, v[0], 1, 20000, &voice.lowpass)) return false;
            // Clears the end of an earlier sweep: 'lowpass 800 200' followed by 'lowpass 500'
            // gives a fixed 500 Hz.
            voice.lowpassEnd = 0.0;
            return v.size() == 1 || ranged(key, v[1], 1, 20000, &voice.lowpassEnd);
        }
        if (key == "highpass") return count(key, v, 1, 1) && ranged(key, v[0], 1, 20000, &voice.highpass);
        if (key == "vibrato") {
            return count(key, v, 2, 2) && ranged("vibrato rate", v[0], 0, 100, &voice.vibratoRate) &&
                   ranged("vibrato depth", v[1], 0, 24, &voice.vibratoDepth);
        }
        if (key == "tempo" || key == "gate" || key == "repeat" || key == "notes") {
            if (!seq) return fail("'" + key + "' is for sequences");
            if (key == "tempo") return count(key, v, 1, 1) && ranged(key, v[0], 1, 1000, &m_section.tempo);
            if (key == "gate") return count(key, v, 1, 1) && ranged(key, v[0], 0.01, 1, &m_section.gate);
            if (key == "repeat") {
                double n = 0.0;
                if (!count(key, v, 1, 1) || !ranged(key, v[0], 1, 10000, &n)) return false;
                if (n != std::floor(n)) return fail("'repeat': expected a whole number, got '" + v[0] + "'");
                m_section.repeat = static_cast<int>(n);
                return true;
            }
            if (!count(key, v, 1, 1000000)) return false;
            // patternBeats carries on between lines, so several 'notes' lines form one long
            // pattern.
            for (const std::string& word : v) {
                if (!note(word)) return false;
            }
            return true;
        }
        return fail("unknown key '" + key + "'");
    }

    bool checkSlide()
    {
        if (m_section.voice.freqEnd <= 0.0) return fail("'slide': the end pitch must be above 0 Hz");
        return true;
    }

    // "C4", "C4:2", "C4+E4+G4:4", "x:0.5" (the voice's own pitch), "r:1" or "-" (rest).
    bool note(const std::string& word)
    {
        // For 'C4+E4+G4:4' in a pattern already 2 beats long, the three pitches start together at
        // beat 2 and the next note starts at beat 6.
        Note n;
        n.beat = m_section.patternBeats;
        std::string pitches = word;
        const auto colon = word.find(':');
        if (colon != std::string::npos) {
            pitches = word.substr(0, colon);
            if (!ranged("notes", word.substr(colon + 1), 0.001, 1000, &n.beats)) {
                return fail("'notes': bad length in '" + word + "'");
            }
        }
        if (pitches != "r" && pitches != "-") {
            std::size_t from = 0;
            // The <= lets a trailing '+' produce one more, empty piece, so 'C4+' fails as a bad
            // note instead of passing as 'C4'.
            while (from <= pitches.size()) {
                const auto plus = pitches.find('+', from);
                const std::string one = pitches.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
                double hz = 0.0;
                if (one != "x" && !noteFrequency(one, &hz)) {
                    return fail("'notes': '" + one + "' is not a note (C4, F#3, Bb2, x or r)");
                }
                n.pitches.push_back(hz);
                if (plus == std::string::npos) break;
                from = plus + 1;
            }
        }
        // Rests advance the time as well; they are stored without pitches and add no voice later.
        m_section.patternBeats += n.beats;
        m_section.notes.push_back(std::move(n));
        return true;
    }

    bool finishSection()
    {
        if (!m_inSection) return true;
        m_inSection = false;
        Voice voice = m_section.voice;
        // Bend replaces any 'slide' end, while a bend of exactly 1 leaves it as it was. With freq
        // 440 and bend 0.5 the end is 220 Hz.
        if (m_bend != 1.0) voice.freqEnd = voice.freq * m_bend;
        // m_bend lives outside Section, so opening a new section would not reset it.
        m_bend = 1.0;
        if (voice.freq <= 0.0 && voice.wave != Wave::Noise && !m_section.sequence) {
            m_errorLine = m_section.line;
            return fail("the voice has no pitch: give it 'freq'");
        }
        if (!m_section.sequence) {
            m_recipe->voices.push_back(voice);
            // Leaves out the release, unlike Voice::end(), because a loop wraps that tail round to
            // its start.
            m_recipe->musicEnd = std::max(m_recipe->musicEnd, voice.start + voice.duration);
            return true;
        }
        if (m_section.notes.empty()) {
            m_errorLine = m_section.line;
            return fail("the sequence has no 'notes'");
        }
        const double beat = 60.0 / m_section.tempo;
        std::uint32_t seed = voice.seed;
        for (int r = 0; r < m_section.repeat; ++r) {
            for (const Note& n : m_section.notes) {
                for (double hz : n.pitches) {
                    Voice v = voice;
                    const double base = hz > 0.0 ? hz : voice.freq;
                    // The bend is carried over as a ratio, so every note moves by the same
                    // interval: a template going from 440 to 220 makes a 300 Hz note end at 150.
                    const double ratio = voice.freqEnd > 0.0 && voice.freq > 0.0 ? voice.freqEnd / voice.freq : 0.0;
                    v.freq = base;
                    v.freqEnd = ratio > 0.0 ? base * ratio : 0.0;
                    // At tempo 120, with a 4-beat pattern and gate 0.9, a one-beat note at beat 1
                    // of the second round starts at (0 + 4 + 1) * 0.5 = 2.5 s and is held for 0.45
                    // s. The gate shortens the sound, not the spacing.
                    v.start = (m_section.startBeats + r * m_section.patternBeats + n.beat) * beat;
                    v.duration = n.beats * m_section.gate * beat;
                    // A new seed per voice keeps repeated or stacked noise notes from being
                    // identical copies.
                    v.seed = seed++;
                    m_recipe->voices.push_back(v);
                }
            }
        }
        // Counts whole patterns, including closing rests and the gap left by the gate, so a loop
        // comes round on the beat. Two rounds of 4 beats at tempo 120 end at 4 s.
        m_recipe->musicEnd = std::max(m_recipe->musicEnd,
                                      (m_section.startBeats + m_section.repeat * m_section.patternBeats) * beat);
        return true;
    }

    std::string m_name;
    Recipe* m_recipe;
    int m_line = 0;
    int m_errorLine = 0;
    std::string m_error;
    bool m_inSection = false;
    Section m_section;
    double m_bend = 1.0;
};

// Band-limited step for saw and square (polyBLEP): removes most of the aliasing.
double polyBlep(double t, double dt)
{
    // t is the phase and dt the phase covered by one sample. The result is nonzero just within one
    // sample of the jump at phase 0: it rises towards 1 before the wrap and climbs from -1 back to
    // 0 after it. A saw at phase 0 becomes -1 - (-1) = 0, the middle of its jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Gain at t seconds into the voice. The release fades from the level reached at the end of the
// hold, not from the sustain level, which avoids a jump on short notes: attack 0.1 s with duration
// 0.05 s reaches 0.5, and the fade starts there.
double envelope(const Voice& v, double t)
{
    auto held = [&v](double s) {
        // The strict comparisons also keep a zero attack or decay from becoming a divisor, since s
        // is not below 0.
        if (s < v.attack) return s / v.attack;
        s -= v.attack;
        if (s < v.decay) return 1.0 - (1.0 - v.sustain) * (s / v.decay);
        return v.sustain;
    };
    if (t < v.duration) return held(t);
    if (v.release <= 0.0) return 0.0;
    const double r = (t - v.duration) / v.release;
    return r >= 1.0 ? 0.0 : held(v.duration) * (1.0 - r);
}

void renderVoice(const Voice& v, int rate, std::vector<float>& out, std::size_t length, bool wrap)
{
    const std::size_t first = static_cast<std::size_t>(std::llround(v.start * rate));
    const std::size_t count = static_cast<std::size_t>(std::ceil((v.duration + v.release) * rate));
    double phase = 0.0;
    double lowState = 0.0;
    double highState = 0.0;
    double held = 0.0;
    // This shift-and-xor generator would stay at 0 forever if it started there.
    std::uint32_t noise = v.seed == 0 ? 1u : v.seed;
    auto nextNoise = [&noise]() {
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        return static_cast<double>(noise) / 2147483647.5 - 1.0;
    };
    const double twoPiOverRate = 2.0 * kPi / rate;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        // Reaches 1 at the end of the hold and stays there, so pitch and cut-off keep their end
        // values through the release.
        const double along = std::min(1.0, v.duration > 0.0 ? t / v.duration : 1.0);
        double f = v.freq;
        // An exponential slide covers equal intervals in equal times: from 880 to 220 Hz it passes
        // 440 Hz halfway.
        if (v.freqEnd > 0.0 && v.freq > 0.0) f = v.freq * std::pow(v.freqEnd / v.freq, along);
        if (v.vibratoDepth > 0.0) f *= std::pow(2.0, v.vibratoDepth / 12.0 * std::sin(2.0 * kPi * v.vibratoRate * t));
        // Capped so that the two ranges in polyBlep() cannot overlap; the phase itself advances by
        // the full f / rate.
        const double dt = std::min(0.5, f / rate);
        double s = 0.0;
        switch (v.wave) {
        case Wave::Sine: s = std::sin(2.0 * kPi * phase); break;
        case Wave::Triangle: s = 1.0 - 4.0 * std::fabs(phase - 0.5); break;
        case Wave::Saw: s = 2.0 * phase - 1.0 - polyBlep(phase, dt); break;
        // A duty of 0.25 gives 1.5 for a quarter of the cycle and -0.5 for the rest, which
        // averages to 0.
        case Wave::Square: {
            // Centred on zero: a narrow pulse would otherwise carry a DC offset into the mix.
            s = (phase < v.duty ? 1.0 : -1.0) - (2.0 * v.duty - 1.0);
            // Two jumps per cycle need smoothing: upwards at phase 0, and downwards at phase duty,
            // which the fmod shifts to 0 for polyBlep().
            s += polyBlep(phase, dt);
            s -= polyBlep(std::fmod(phase + 1.0 - v.duty, 1.0), dt);
            break;
        }
        case Wave::Noise:
            // Draws a new value when this step completes a cycle, so 4410 Hz at a rate of 44100
            // holds each one for about 10 samples. Without the draw at i == 0 the voice would
            // begin with silence.
            if (f <= 0.0 || i == 0 || phase + f / rate >= 1.0) held = nextNoise();
            s = held;
            break;
        }
        phase += f / rate;
        // One subtraction of 1 would not be enough: 20000 Hz at a rate of 8000 is 2.5 cycles per
        // sample.
        phase -= std::floor(phase);
        if (v.lowpass > 0.0) {
            const double cut = v.lowpassEnd > 0.0 ? v.lowpass * std::pow(v.lowpassEnd / v.lowpass, along) : v.lowpass;
            lowState += (1.0 - std::exp(-cut * twoPiOverRate)) * (s - lowState);
            s = lowState;
        }
        if (v.highpass > 0.0) {
            // The same one-pole filter as above tracks the slow part of the signal, and
            // subtracting it leaves the high part.
            highState += (1.0 - std::exp(-v.highpass * twoPiOverRate)) * (s - highState);
            s -= highState;
        }
        std::size_t at = first + i;
        if (at >= length) {
            // Without wrapping, later samples lie even further past the end, so the voice is done.
            // With it, index 1005 in a buffer of 1000 lands on 5; a zero length must stop before
            // the modulo.
            if (!wrap || length == 0) break;
            at %= length;
        }
        out[at] += static_cast<float>(s * envelope(v, t) * v.level);
    }
}
} // namespace

// Accepts a capital A to G, at most one '#' or 'b', an optional minus and exactly one octave
// digit. 'C#3' gives semitone 1, note number (3 + 1) * 12 + 1 = 49 and 440 * 2^(-20/12), about
// 138.6 Hz.
bool noteFrequency(const std::string& note, double* hz)
{
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return false;
    int semitone = kSemitone[note[0] - 'A'];
    std::size_t i = 1;
    if (note[i] == '#') {
        ++semitone;
        ++i;
    } else if (note[i] == 'b') {
        // Can go to -1: 'Cb4' becomes note number 59, the same as 'B3'.
        --semitone;
        ++i;
    }
    if (i >= note.size()) return false;
    const bool negative = note[i] == '-';
    if (negative) ++i;
    if (i + 1 != note.size() || note[i] < '0' || note[i] > '9') return false;
    const int octave = (note[i] - '0') * (negative ? -1 : 1);
    const int midi = (octave + 1) * 12 + semitone;
    *hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return true;
}

bool parseRecipe(const std::string& text, const std::string& name, Recipe* out, std::string* error)
{
    Recipe recipe;
    Parser parser(name, &recipe);
    if (!parser.run(text, error)) return false;
    *out = std::move(recipe);
    return true;
}

// An explicit length wins. Otherwise a loop ends at musicEnd and a one-shot lasts until the latest
// release is over: one default voice at 44100 Hz gives 11025 samples looped and 13230 not.
std::size_t renderedLength(const Recipe& recipe)
{
    double seconds = recipe.length;
    if (seconds <= 0.0) {
        if (recipe.loop) {
            seconds = recipe.musicEnd;
        } else {
            for (const Voice& v : recipe.voices) seconds = std::max(seconds, v.end());
        }
    }
    return static_cast<std::size_t>(std::llround(seconds * recipe.sampleRate));
}

std::vector<float> renderRecipe(const Recipe& recipe)
{
    const std::size_t length = renderedLength(recipe);
    std::vector<float> mix(length, 0.0f);
    for (const Voice& v : recipe.voices) renderVoice(v, recipe.sampleRate, mix, length, recipe.loop);
    // Clipping waits for the full sum, because voices may pass 1 together and still be brought
    // back by the volume or by each other.
    for (float& s : mix) s = std::clamp(s * static_cast<float>(recipe.volume), -1.0f, 1.0f);
    return mix;
}

} // namespace tools
