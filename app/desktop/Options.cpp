/*
 * A single table drives both the parsing and the help text, so an option added there is accepted
 * and listed at once. For each argument parseOptions finds the table entry, gathers its one or two
 * values and hands them to the entry's callback, which writes into Options and answers whether the
 * value was good. Combinations are checked after the last argument, and the first error ends the
 * parse.
 */
#include "Options.h"

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <vector>

#include "Classes/Autoplay/Loadout.h"

namespace zephra {

namespace {

// The second value's name comes last and has a default, so entries with one value or none can
// leave it out.
struct OptionSpec {
    const char* name;
    const char* valueName;   // nullptr: a flag without a value
    const char* help;
    std::function<bool(Options&, const std::string&)> apply;   // false: bad value
    // Options with two values get them joined by a newline.
    const char* secondValueName = nullptr;
};

// A leading sign is refused because strtoul accepts one: "-1" would come back as ULONG_MAX. The
// result is written to out even when the text is refused, so callers must go by the return value.
bool parseUnsigned(const std::string& text, unsigned long& out)
{
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    char* end = nullptr;
    // strtoul sets errno on overflow but does not clear it on success, so an older error would
    // make a good number look bad.
    errno = 0;
    out = std::strtoul(text.c_str(), &end, 10);
    // The end pointer must have reached the terminator: "200" passes, while "20x" stops at the x
    // and is refused.
    return errno == 0 && *end == '\0';
}

// Negative numbers pass here, so a callback that needs a positive one, such as that of --stage,
// checks the range itself.
bool parseSigned(const std::string& text, long& out)
{
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

const std::vector<OptionSpec>& specs()
{
    // Built on the first call and kept until exit, so pointers to its entries stay valid while
    // parseOptions uses them.
    static const std::vector<OptionSpec> table = {
        {"--help", nullptr, "show this text and exit",
         [](Options& o, const std::string&) { return o.help = true; }},
        {"--headless", nullptr, "run without a window (frames stepped at the frame interval)",
         [](Options& o, const std::string&) { return o.headless = true; }},
        {"--frames", "N", "run N frames, then exit (default: the script's length, else 60)",
         [](Options& o, const std::string& v) { return o.framesSet = parseUnsigned(v, o.frames); }},
        {"--script", "FILE", "play the input script FILE (see docs/input-script.md)",
         [](Options& o, const std::string& v) {
             o.scriptPath = v;
             return !v.empty();
         }},
        {"--seed", "N", "seed the random generator with N",
         [](Options& o, const std::string& v) { return o.seedSet = parseSigned(v, o.seed); }},
        {"--data-dir", "DIR", "keep saved data (settings, database, logs) in DIR",
         [](Options& o, const std::string& v) {
             o.dataDir = v;
             return !v.empty();
         }},
        {"--resources", "DIR", "read the game's resources from DIR",
         [](Options& o, const std::string& v) {
             o.resourcesDir = v;
             return !v.empty();
         }},
        {"--screenshot", "FILE", "save the last frame as a PNG picture",
         [](Options& o, const std::string& v) {
             o.screenshotPath = v;
             return !v.empty();
         }},
        {"--screenshot-every", "K", "save every K-th frame as DIR/frame-NNNNNN.png",
         [](Options& o, const std::string& v) {
             // The value arrives as "10\nshots": the newline is at index 2, so the count is "10"
             // and the directory is "shots".
             const auto nl = v.find('\n');
             o.screenshotDir = v.substr(nl + 1);
             // A count of 0 is refused because 0 is the default, which parseOptions reads as no
             // pictures wanted.
             return parseUnsigned(v.substr(0, nl), o.screenshotEvery) && o.screenshotEvery > 0 &&
                    !o.screenshotDir.empty();
         },
         "DIR"},
        {"--stage", "ID", "after start-up go straight into the battle of stage ID (a GameLv id)",
         [](Options& o, const std::string& v) { return o.stageSet = parseSigned(v, o.stage) && o.stage > 0; }},
        {"--no-draw", nullptr, "run headless without drawing anything (fast simulation; no pictures)",
         [](Options& o, const std::string&) { return o.noDraw = o.headless = true; }},
        {"--autoplay", nullptr, "the bot plays the battles, headless (the run ends with the first battle's result)",
         [](Options& o, const std::string&) { return o.autoplay = o.headless = true; }},
        {"--record", "FILE", "write what the run needs to be played again to FILE (see docs/replays.md)",
         [](Options& o, const std::string& v) {
             o.recordPath = v;
             return !v.empty();
         }},
        {"--loadout", "P,W,L", "fly plane package P with wing-man W, strengthened to level L (play tests)",
         [](Options& o, const std::string& v) {
             o.loadout = v;
             // Parsed only to check the text; the options keep the string itself.
             Zephra::Loadout parsed;
             return Zephra::parseLoadout(v, parsed, nullptr);
         }},
        {"--frame-times", "FROM", "headless: print the median wall time of a frame, drawing included, from frame FROM on",
         [](Options& o, const std::string& v) {
             o.headless = true;
             return o.frameTimesSet = parseUnsigned(v, o.frameTimesFrom);
         }},
        {"--replay", "FILE", "play a recorded run again (its seed, stage, frames and input)",
         [](Options& o, const std::string& v) {
             o.replayPath = v;
             return !v.empty();
         }},
    };
    return table;
}

} // namespace

// Callbacks write straight into out, so after a failure the options before the bad one are already
// set. A repeated option overwrites the earlier value: --frames 10 --frames 20 leaves 20.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const OptionSpec* known = nullptr;
        for (const OptionSpec& s : specs()) {
            // The whole argument must match, so "--frames=10" is an unknown option.
            if (arg == s.name) known = &s;
        }
        if (!known) {
            error = "unknown option " + arg;
            return false;
        }
        std::string value;
        if (known->valueName) {
            if (i + 1 >= argc) {
                error = arg + " needs " + known->valueName;
                return false;
            }
            // The next argument is taken whatever it begins with, which lets --seed accept -5.
            value = argv[++i];
            if (known->secondValueName) {
                if (i + 1 >= argc) {
                    error = arg + " needs " + known->valueName + " " + known->secondValueName;
                    return false;
                }
                value += '\n';
                value += argv[++i];
            }
        }
        if (!known->apply(out, value)) {
            std::string shown = value;
            // The joining newline becomes a space, keeping the error on one line: "0\nshots" is
            // shown as "0 shots".
            for (char& c : shown) c = c == '\n' ? ' ' : c;
            error = "bad value for " + arg + ": \"" + shown + "\"";
            return false;
        }
    }
    // Tested after the loop, so the order of the options on the command line does not matter.
    if (out.noDraw && (!out.screenshotPath.empty() || out.screenshotEvery > 0)) {
        error = "--no-draw draws nothing, so there is no picture for --screenshot";
        return false;
    }
    if (!out.replayPath.empty() &&
        (out.autoplay || out.stageSet || out.seedSet || out.framesSet || !out.scriptPath.empty() ||
         !out.loadout.empty())) {
        error = "--replay brings its own seed, stage, loadout, frames and input";
        return false;
    }
    return true;
}

std::string helpText()
{
    std::string text = "usage: zephra [options]\n";
    for (const OptionSpec& s : specs()) {
        std::string left = std::string("  ") + s.name + (s.valueName ? std::string(" ") + s.valueName : "") +
                           (s.secondValueName ? std::string(" ") + s.secondValueName : "");
        // Only short entries are padded, since resize would cut longer ones: "  --screenshot-every
        // K DIR" has 26 characters and stays whole.
        if (left.size() < 20) left.resize(20, ' ');
        text += left + " " + s.help + "\n";
    }
    return text;
}

} // namespace zephra
