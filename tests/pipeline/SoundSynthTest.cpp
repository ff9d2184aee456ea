/*
 * Checks the sound recipe tools from text to encoded audio. Recipe text is parsed into a Recipe,
 * rendered to float samples, and judged by properties that can be worked out by hand: sample
 * count, loudness over a window, and upward zero crossings per second. The last test writes
 * rendered samples to an Ogg Vorbis file and reads them back. The rendering tests share two
 * helpers, one that parses and one that measures loudness, so a broken parse shows up in them too.
 */
#include "tools/sound-synth/SoundRecipe.h"

#include <gtest/gtest.h>

#include <cmath>

#include "pipeline/PipelineFixture.h"

namespace {

// Uses EXPECT rather than ASSERT because gtest's fatal checks need a void function. After a bad
// parse the test therefore goes on with a default Recipe, and later failures in it may only be
// consequences.
tools::Recipe parsed(const std::string& text)
{
    tools::Recipe recipe;
    std::string error;
    EXPECT_TRUE(tools::parseRecipe(text, "t.recipe", &recipe, &error)) << error;
    return recipe;
}

// Root mean square over [from, to). The divisor is the window asked for, not the samples found, so
// a window running past the end counts the missing part as silence: 50 samples of 1.0 measured
// over 0 to 100 give 0.71. An empty window gives 0 instead of dividing by zero.
double rms(const std::vector<float>& s, std::size_t from, std::size_t to)
{
    double sum = 0.0;
    for (std::size_t i = from; i < to && i < s.size(); ++i) sum += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

TEST(SoundRecipeTest, ParseErrorsNameTheLineAndTheCause)
{
    struct Case {
        const char* text;
        const char* error;
    };
    // Line numbers start at 1 and comment lines count. A sequence without notes is reported at the
    // line that opened it, not at the end of the text where the lack becomes certain.
    const Case cases[] = {
        {"voice\n  wave sine\n  wav square\n", "t.recipe:3: unknown key 'wav'"},
        {"# sound\nvoice\nwave sinus\n", "t.recipe:3: 'wave': expected sine, square, saw, triangle or noise, got 'sinus'"},
        {"voice\nfreq 440\nlevel loud\n", "t.recipe:3: 'level': expected a number, got 'loud'"},
        {"voice\nfreq 440\nlevel 0.5x\n", "t.recipe:3: 'level': expected a number, got '0.5x'"},
        {"voice\nadsr 0.1 0.1 0.5\n", "t.recipe:2: 'adsr' takes 4 values, got 3"},
        {"voice\nadsr 0.1 0.1 1.5 0.2\n", "t.recipe:2: 'adsr sustain': 1.5 is outside 0 to 1"},
        {"freq 440\n", "t.recipe:1: 'freq' needs a voice or sequence line before it"},
        {"voice\nfreq 440\nrate 22050\n", "t.recipe:3: 'rate' belongs before the first voice or sequence"},
        {"rate 100\nvoice\n", "t.recipe:1: 'rate': 100 is outside 8000 to 96000"},
        {"loop yes\nvoice\n", "t.recipe:1: 'loop': expected on or off, got 'yes'"},
        {"sequence\nnotes C4 H4:1\n", "t.recipe:2: 'notes': 'H4' is not a note"},
        {"sequence\nnotes C4:fast\n", "t.recipe:2: 'notes': bad length in 'C4:fast'"},
        {"sequence\nduration 1\n", "t.recipe:2: 'duration' is not used in a sequence"},
        {"voice\ntempo 120\n", "t.recipe:2: 'tempo' is for sequences"},
        {"voice\nfreq 440\nsequence\nwave saw\n\n", "t.recipe:3: the sequence has no 'notes'"},
        {"sequence\nnotes r:4\n", "t.recipe:2: the recipe plays nothing"},
        {"# nothing\n", "t.recipe:1: the recipe plays nothing"},
        {"voice\nslide 0\n", "t.recipe:2: 'slide': the end pitch must be above 0 Hz"},
        {"sequence\nrepeat 2.5\nnotes C4\n", "t.recipe:2: 'repeat': expected a whole number, got '2.5'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        tools::Recipe recipe;
        // No successful parse could set this rate, as it lies outside the accepted 8000 to 96000,
        // so finding it afterwards shows the field was not written.
        recipe.sampleRate = 1234;
        std::string error;
        EXPECT_FALSE(tools::parseRecipe(c.text, "t.recipe", &recipe, &error));
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test: a message may go on after the expected text.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_EQ(recipe.sampleRate, 1234); // a failed parse leaves the output alone
    }
}

TEST(SoundRecipeTest, NoteNamesFollowEqualTemperamentFromA4)
{
    const std::pair<const char*, double> notes[] = {
        {"A4", 440.0}, {"A5", 880.0}, {"C4", 261.6256}, {"C#4", 277.1826}, {"Db4", 277.1826}, {"Bb2", 116.5409},
        {"C-1", 8.1758}, {"G9", 12543.85}};
    for (const auto& n : notes) {
        double hz = 0.0;
        ASSERT_TRUE(tools::noteFrequency(n.first, &hz)) << n.first;
        // The tolerance is relative because the notes span 8 Hz to 12.5 kHz: it is about 0.00008
        // Hz at C-1 and 0.125 Hz at G9.
        EXPECT_NEAR(hz, n.second, n.second * 1e-5) << n.first;
    }
    double hz = 0.0;
    // A plain number is refused here although "freq 440" is a valid recipe line, so numeric
    // pitches must be handled outside noteFrequency.
    for (const char* bad : {"H4", "C", "c4", "C44", "C#", "440"}) EXPECT_FALSE(tools::noteFrequency(bad, &hz)) << bad;
}

TEST(SoundRecipeTest, LengthFollowsVoicesSequencesAndTheLengthKey)
{
    struct Case {
        const char* label;
        std::string text;
        double seconds;
    };
    const Case cases[] = {
        {"voice: duration plus release", "rate 8000\nvoice\nduration 0.5\nadsr 0 0 1 0.25\n", 0.75},
        {"later start", "rate 8000\nvoice\nstart 1\nduration 0.5\nadsr 0 0 1 0\n", 1.5},
        {"explicit length wins", "rate 8000\nlength 0.1\nvoice\nduration 0.5\n", 0.1},
        // 120 bpm: a beat is 0.5 s; 3 beats x 2 repeats + 0.2 s release of the last note.
        {"sequence", "rate 8000\nsequence\ntempo 120\ngate 1\nadsr 0 0 1 0.2\nnotes C4:1 r:1 E4:1\nrepeat 2\n", 3.2},
        // A loop without a length ends where the music ends; the tail wraps.
        {"loop", "rate 8000\nloop on\nsequence\ntempo 120\nadsr 0 0 1 0.4\nnotes C4:2 E4:2\n", 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const tools::Recipe recipe = parsed(c.text);
        const std::vector<float> samples = tools::renderRecipe(recipe);
        // The 8000 must match the rate line in each recipe; the first case gives 0.75 x 8000 =
        // 6000 samples. Rounding keeps a product that lands just below a whole number from losing
        // a sample.
        EXPECT_EQ(samples.size(), static_cast<std::size_t>(std::llround(c.seconds * 8000)));
        EXPECT_EQ(samples.size(), tools::renderedLength(recipe));
    }
}

TEST(SoundRecipeTest, EveryWaveSoundsAndStaysInRange)
{
    for (const char* wave : {"sine", "square", "saw", "triangle", "noise"}) {
        SCOPED_TRACE(wave);
        const std::string text = std::string("volume 3\nvoice\nwave ") + wave +
                                 "\nfreq 300\nslide 900\nduration 0.3\nlowpass 8000 500\nhighpass 40\nvibrato 6 0.5\n";
        const std::vector<float> s = tools::renderRecipe(parsed(text));
        ASSERT_FALSE(s.empty());
        EXPECT_GT(rms(s, 0, s.size() / 2), 0.05);
        // A NaN fails this comparison too, so it also catches a filter that has blown up.
        for (float v : s) ASSERT_LE(std::fabs(v), 1.0f);
        // Rendering is deterministic, noise included.
        EXPECT_EQ(s, tools::renderRecipe(parsed(text)));
    }
}

TEST(SoundRecipeTest, PitchAndSequenceTimingAreRight)
{
    // A 440 Hz sine held for one second crosses zero upwards 440 times.
    std::vector<float> s = tools::renderRecipe(parsed("voice\nwave sine\nfreq A4\nduration 1\nadsr 0 0 1 0\n"));
    int rising = 0;
    for (std::size_t i = 1; i < s.size(); ++i) rising += s[i - 1] < 0.0f && s[i] >= 0.0f;
    // One crossing of slack covers a cycle cut at either end of the buffer, where no negative
    // sample comes before the rise.
    EXPECT_NEAR(rising, 440, 1);

    // Note, rest, note at 60 bpm: sound in seconds 0 and 2, silence in second 1.
    s = tools::renderRecipe(parsed("rate 8000\nsequence\ntempo 60\ngate 1\nadsr 0.001 0 1 0\nnotes C5:1 r:1 x:1\nfreq 300\n"));
    ASSERT_EQ(s.size(), 24000u);
    EXPECT_GT(rms(s, 100, 7900), 0.1);
    // The windows keep 100 samples (12.5 ms) away from each beat boundary, well past the 1 ms
    // attack. The rest is compared with exactly zero: with gate 1 and no release, nothing of the
    // first note may spill into it.
    EXPECT_EQ(rms(s, 8100, 15900), 0.0);
    EXPECT_GT(rms(s, 16100, 23900), 0.1);

    // A chord is as long as one note but louder than each of its notes.
    const auto single = tools::renderRecipe(parsed("sequence\nnotes C4:1\n"));
    const auto chord = tools::renderRecipe(parsed("sequence\nnotes C4+E4+G4:1\n"));
    EXPECT_EQ(single.size(), chord.size());
    // Three different pitches of equal strength add up in power, to about 1.73 times one note.
    // Averaging them instead would give about 0.58, so 1.3 tells the two apart.
    EXPECT_GT(rms(chord, 0, chord.size()), 1.3 * rms(single, 0, single.size()));
}

TEST(SoundRecipeTest, SharpsAreNotesAndHashWordsAreComments)
{
    // "F#4" names a note; a "#" starting a word starts a comment.
    const auto sharp = tools::renderRecipe(parsed("voice\nwave sine\nfreq F#4 # the F sharp\nduration 1\nadsr 0 0 1 0\n"));
    int rising = 0;
    for (std::size_t i = 1; i < sharp.size(); ++i) rising += sharp[i - 1] < 0.0f && sharp[i] >= 0.0f;
    // If the sharp were lost, F4 would give about 349 crossings, far outside the tolerance.
    EXPECT_NEAR(rising, 370, 1);   // F#4 = 369.99 Hz
    const auto flat = tools::renderRecipe(parsed("sequence\nnotes Gb4:1 F#4:1 #C4:1\n"));
    const auto two = tools::renderRecipe(parsed("sequence\nnotes Gb4:1 F#4:1\n"));
    EXPECT_EQ(flat.size(), two.size()) << "the third note is a comment";
}

TEST(SoundRecipeTest, LoopTailsWrapToTheStart)
{
    // A note that starts 0.1 s before the end and rings for 0.3 s: with the
    // loop on, its ring shows at the start; without, the start is silent.
    const std::string body = "rate 8000\nlength 1\nvoice\nstart 0.9\nduration 0.2\nadsr 0 0 1 0.1\n";
    const auto looped = tools::renderRecipe(parsed("loop on\n" + body));
    const auto cut = tools::renderRecipe(parsed(body));
    ASSERT_EQ(looped.size(), 8000u);
    ASSERT_EQ(cut.size(), 8000u);
    // The note runs from sample 7200 to 9600, so 1600 samples lie past the end at 8000 and wrap to
    // the start. The 1500 measured here fall inside that tail.
    EXPECT_GT(rms(looped, 0, 1500), 0.05);
    EXPECT_EQ(rms(cut, 0, 1500), 0.0);
    // Wrapping adds to the start only; the end of the buffer must be the same with and without the
    // loop.
    EXPECT_NEAR(rms(looped, 7300, 8000), rms(cut, 7300, 8000), 1e-6);
}

class OggVorbisTest : public PipelineFixture {};

TEST_F(OggVorbisTest, EncodedSoundDecodesToTheSameLengthAndLoudness)
{
    const tools::Recipe recipe =
        parsed("rate 22050\nvoice\nwave saw\nfreq 220\nduration 0.6\nlowpass 3000\nvoice\nwave noise\nstart 0.3\n"
               "duration 0.2\nlevel 0.2\n");
    const std::vector<float> samples = tools::renderRecipe(recipe);
    std::string error;
    const std::string path = dir() + "/s.ogg";
    ASSERT_TRUE(tools::writeOggVorbis(path, samples, recipe.sampleRate, 0.4f, &error)) << error;

    std::vector<float> decoded;
    int rate = 0;
    ASSERT_TRUE(tools::readOggVorbis(path, &decoded, &rate, &error)) << error;
    EXPECT_EQ(rate, 22050);
    // Vorbis is lossy in sample values, but the count must survive exactly, or a looped sound
    // would gain a gap or lose its end. Loudness is therefore compared within 10 percent, and
    // single samples not at all.
    ASSERT_EQ(decoded.size(), samples.size());
    const double original = rms(samples, 0, samples.size());
    EXPECT_NEAR(rms(decoded, 0, decoded.size()), original, original * 0.1);

    // Same samples, same bytes: the build output is reproducible.
    ASSERT_TRUE(tools::writeOggVorbis(dir() + "/again.ogg", samples, recipe.sampleRate, 0.4f, &error)) << error;
    // An Ogg stream carries a serial number in its pages, so equal bytes also require the writer
    // to choose it the same way each time.
    EXPECT_EQ(bytesOf(path), bytesOf(dir() + "/again.ogg"));

    EXPECT_FALSE(tools::readOggVorbis(dir() + "/missing.ogg", &decoded, &rate, &error));
    // The writer has to report a missing parent folder as a failure rather than create it.
    EXPECT_FALSE(tools::writeOggVorbis(dir() + "/no/such/dir/x.ogg", samples, 22050, 0.4f, &error));
}

} // namespace
