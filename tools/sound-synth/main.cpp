// sound-synth: renders a sound recipe to an Ogg Vorbis file.
//
//   sound-synth [--quality Q] RECIPE OUT.ogg     render (Q from -0.1 to 1, default 0.4)
//   sound-synth --info FILE.ogg                  print length, rate and peak of a file
//
// Exit status 0 on success, 1 for a bad recipe or file, 2 on wrong usage.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/sound-synth/SoundRecipe.h"

namespace {
int usage()
{
    std::fputs("usage: sound-synth [--quality Q] RECIPE OUT.ogg\n       sound-synth --info FILE.ogg\n", stderr);
    return 2;
}

int info(const char* path)
{
    std::vector<float> samples;
    int rate = 0;
    std::string error;
    if (!tools::readOggVorbis(path, &samples, &rate, &error)) {
        std::fprintf(stderr, "sound-synth: %s\n", error.c_str());
        return 1;
    }
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    std::printf("%s: %zu samples, %d Hz, %.3f s, peak %.3f\n", path, samples.size(), rate,
                rate > 0 ? static_cast<double>(samples.size()) / rate : 0.0, static_cast<double>(peak));
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--info") == 0) return info(argv[2]);
    float quality = 0.4f;
    int first = 1;
    if (argc == 5 && std::strcmp(argv[1], "--quality") == 0) {
        char* end = nullptr;
        quality = std::strtof(argv[2], &end);
        if (end == argv[2] || *end != '\0' || quality < -0.1f || quality > 1.0f) return usage();
        first = 3;
    }
    if (argc - first != 2) return usage();
    const std::string recipePath = argv[first];
    std::ifstream in(recipePath, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "sound-synth: %s:0: cannot be read\n", recipePath.c_str());
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    tools::Recipe recipe;
    std::string error;
    if (!tools::parseRecipe(text.str(), recipePath, &recipe, &error)) {
        std::fprintf(stderr, "sound-synth: %s\n", error.c_str());
        return 1;
    }
    const std::vector<float> samples = tools::renderRecipe(recipe);
    if (!tools::writeOggVorbis(argv[first + 1], samples, recipe.sampleRate, quality, &error)) {
        std::fprintf(stderr, "sound-synth: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
