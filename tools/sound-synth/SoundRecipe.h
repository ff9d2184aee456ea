#pragma once
// Sound recipes: the text files in content/sounds/ (format in
// docs/sound-recipes.md) and the synthesiser that renders them to mono PCM.
//
// A recipe is a list of voices (one sound each: an oscillator or noise with an
// envelope, a pitch slide, vibrato and filters) and sequences (a voice
// template played over a list of notes at a tempo, repeated). Sequences are
// expanded into voices when parsed, so rendering only mixes voices.
//
// Rendering is deterministic: noise comes from a fixed generator seeded per
// voice, so the same recipe always gives the same samples.
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

struct Voice {
    Wave wave = Wave::Sine;
    double freq = 440.0;      // Hz at the start (noise: sample-and-hold rate, 0 = white)
    double freqEnd = 0.0;     // Hz at the end of the note (0 = no slide)
    double start = 0.0;       // seconds
    double duration = 0.25;   // seconds the note is held (release comes after)
    double attack = 0.005;
    double decay = 0.05;
    double sustain = 0.8;     // level 0..1
    double release = 0.05;
    double level = 0.5;
    double duty = 0.5;        // square only
    double lowpass = 0.0;     // cut-off Hz at the start (0 = none)
    double lowpassEnd = 0.0;  // at the end of the note (0 = same)
    double highpass = 0.0;
    double vibratoRate = 0.0; // Hz
    double vibratoDepth = 0.0; // semitones
    std::uint32_t seed = 1;

    double end() const { return start + duration + release; }
};

struct Recipe {
    int sampleRate = 44100;
    double length = 0.0; // seconds; 0 = up to the end of the last voice
    double volume = 1.0;
    bool loop = false;   // tails past the end wrap to the start (seamless loops)
    double musicEnd = 0.0; // where the last note is released: a loop's length when none is given
    std::vector<Voice> voices;
};

// Parses a recipe; on failure *error = "<name>:<line>: <cause>" and *out is untouched.
bool parseRecipe(const std::string& text, const std::string& name, Recipe* out, std::string* error);
// Frequency of a note name such as "A4" (440 Hz), "C#3", "Bb2"; false if it is none.
bool noteFrequency(const std::string& note, double* hz);
// Number of samples the recipe renders to.
std::size_t renderedLength(const Recipe& recipe);
// Mono samples in [-1, 1].
std::vector<float> renderRecipe(const Recipe& recipe);

// Encodes mono samples as Ogg Vorbis (VBR, quality -0.1..1). The stream serial
// number is fixed, so equal samples give equal files.
bool writeOggVorbis(const std::string& path, const std::vector<float>& samples, int sampleRate, float quality,
                    std::string* error);
// Decodes an Ogg Vorbis file (first channel) for checks.
bool readOggVorbis(const std::string& path, std::vector<float>* samples, int* sampleRate, std::string* error);

} // namespace tools
