// Every sound the music table names, decoded from the built resource folder:
// effects are short, nothing clips or is silent, and the looping music is
// long, never drops out and joins its end to its start without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/sound-synth/SoundRecipe.h"

namespace {

const std::string kResources = std::string(ZEPHRA_BUILD_DIR) + "/resources/";

struct Row {
    std::string file;
    bool once = true;
    int kind = 0;
};

// Music.csv: four header lines, then id,label,file,once,kind.
std::vector<Row> musicRows()
{
    std::vector<Row> rows;
    std::ifstream in(kResources + "config/Music.csv");
    std::string line;
    for (int i = 0; i < 4 && std::getline(in, line); ++i) {
    }
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream ss(line);
        for (std::string cell; std::getline(ss, cell, ',');) cells.push_back(cell);
        if (cells.size() < 5 || cells[2].empty()) continue;
        rows.push_back({cells[2], cells[3] == "1", std::atoi(cells[4].c_str())});
    }
    return rows;
}

struct Decoded {
    std::vector<float> samples;
    int rate = 0;
    double seconds() const { return rate > 0 ? double(samples.size()) / rate : 0; }
    float peak() const
    {
        float p = 0;
        for (float s : samples) p = std::max(p, std::fabs(s));
        return p;
    }
};

Decoded decode(const std::string& file)
{
    Decoded d;
    std::string error;
    EXPECT_TRUE(tools::readOggVorbis(kResources + "res/sound/" + file + ".ogg", &d.samples, &d.rate, &error))
        << file << ": " << error;
    return d;
}

TEST(BattleSound, TheMusicTableNamesTheSoundsItShould)
{
    const std::vector<Row> rows = musicRows();
    ASSERT_FALSE(rows.empty()) << "no " << kResources << "config/Music.csv: build the resources target";
    int loops = 0;
    for (const Row& r : rows) loops += !r.once && (r.kind == 1 || r.kind == 2);
    EXPECT_EQ(loops, 5) << "a menu theme, three battle themes and a boss theme";
}

TEST(BattleSound, EffectsAreShortAudibleAndUnclipped)
{
    for (const Row& r : musicRows()) {
        if (!r.once) continue;
        const Decoded d = decode(r.file);
        // Effects play over and over during a battle; the fanfare and the defeat jingle once.
        const double longest = r.kind == 3 ? 2.0 : 10.0;
        EXPECT_GT(d.seconds(), 0.02) << r.file;
        EXPECT_LE(d.seconds(), longest) << r.file;
        EXPECT_GT(d.peak(), 0.1f) << r.file << " is nearly silent";
        EXPECT_LT(d.peak(), 0.98f) << r.file << " clips";
    }
}

TEST(BattleSound, MusicLoopsAreLongNeverDropOutAndJoinWithoutAClick)
{
    for (const Row& r : musicRows()) {
        if (r.once) continue;
        const Decoded d = decode(r.file);
        if (d.samples.size() < 2) continue;
        EXPECT_GE(d.seconds(), 45.0) << r.file;
        EXPECT_LT(d.peak(), 0.98f) << r.file << " clips";
        // No second of the loop is (nearly) silent.
        const std::size_t window = std::size_t(d.rate);
        double quietest = 1;
        for (std::size_t start = 0; start + window <= d.samples.size(); start += window / 2) {
            double sum = 0;
            for (std::size_t i = start; i < start + window; ++i) sum += double(d.samples[i]) * d.samples[i];
            quietest = std::min(quietest, std::sqrt(sum / window));
        }
        EXPECT_GT(quietest, 0.02) << r.file << " drops out";
        // The step from the last sample to the first is no bigger than the
        // loop's own large steps: a seam would stand out as a click.
        std::vector<float> steps;
        steps.reserve(d.samples.size());
        for (std::size_t i = 1; i < d.samples.size(); ++i) steps.push_back(std::fabs(d.samples[i] - d.samples[i - 1]));
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        const float large = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::fabs(d.samples.front() - d.samples.back()), large) << r.file;
    }
}

} // namespace
