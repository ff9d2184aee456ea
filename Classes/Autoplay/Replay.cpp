/*
 * Turns a ReplayRecord into text and back, and fingerprints the save it was recorded against.
 * Writing puts the header first and then the events through scriptText; reading takes the header
 * line by line up to "input" and hands what follows to the engine's InputScript parser. The file
 * functions are thin wrappers around writeReplay and parseReplay. A header key added to one side
 * has to be added to the other, because the parser refuses keys it does not know.
 */
#include "Classes/Autoplay/Replay.h"

#include "Classes/Support/Digest.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace Zephra {

namespace {

// Has to stay two words with one space between them: parseReplay reads the first two words of the
// line and joins them that way before it compares.
constexpr const char* kMagic = "zephra-replay 1";
constexpr const char* kSaveFiles[] = {"dd.plane.sqlite", "UserDefault.txt", "CustomData.cfg"};

// Coordinates that are whole and below 1e7 in size are printed as integers, so 12.0 gives "12".
// Others get nine significant digits, enough for a float to come back unchanged: 0.1f gives
// "0.100000001".
std::string number(float v)
{
    char text[32];
    if (v == std::floor(v) && std::fabs(v) < 1e7f) {
        std::snprintf(text, sizeof text, "%ld", static_cast<long>(v));
    } else {
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    }
    return text;
}

} // namespace

std::string scriptText(const std::vector<engine::ScriptEvent>& events)
{
    using Kind = engine::ScriptEvent::Kind;
    std::string text;
    bool any = false;
    unsigned long cursor = 0;
    for (const engine::ScriptEvent& e : events) {
        // Events that share a frame share one "frame" line: frames 5, 5, 9 write two of them. The
        // flag is needed because cursor starts at 0, so a first event on frame 0 would otherwise
        // get no line.
        if (!any || e.frame != cursor) {
            text += "frame " + std::to_string(e.frame) + "\n";
            cursor = e.frame;
            any = true;
        }
        const std::string at = " " + number(e.position.x) + " " + number(e.position.y) + "\n";
        switch (e.kind) {
        case Kind::TouchDown: text += "down" + at; break;
        case Kind::TouchMove: text += "move" + at; break;
        case Kind::TouchUp: text += "up" + at; break;
        case Kind::Back: text += "back\n"; break;
        case Kind::Background: text += "background\n"; break;
        case Kind::Foreground: text += "foreground\n"; break;
        case Kind::KeyDown: text += std::string("key ") + engine::keyName(e.key) + " down\n"; break;
        case Kind::KeyUp: text += std::string("key ") + engine::keyName(e.key) + " up\n"; break;
        }
    }
    return text;
}

// The script and loadout lines are left out when empty because parseReplay refuses a key without a
// value. The version and save lines are written regardless, so both fields must be filled for the
// text to be readable again.
std::string writeReplay(const ReplayRecord& r)
{
    std::string text = std::string(kMagic) + "\n";
    text += "version " + r.version + "\n";
    text += "seed " + (r.seedSet ? std::to_string(r.seed) : std::string("none")) + "\n";
    text += "stage " + (r.stage > 0 ? std::to_string(r.stage) : std::string("none")) + "\n";
    if (!r.script.empty()) text += "script " + r.script + "\n";
    if (!r.loadout.empty()) text += "loadout " + r.loadout + "\n";
    text += "save " + r.save + "\n";
    text += "frames " + std::to_string(r.frames) + "\n";
    text += "input\n";
    text += scriptText(r.events);
    return text;
}

// Fills a local record and moves it into out as the last step, so a failure at any point leaves
// the caller's record as it was.
bool parseReplay(const std::string& text, ReplayRecord& out, std::string* error)
{
    auto fail = [&](int line, const std::string& why) {
        if (error) *error = (line > 0 ? "line " + std::to_string(line) + ": " : std::string()) + why;
        return false;
    };
    ReplayRecord r;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    bool magic = false, haveVersion = false, haveSave = false, haveFrames = false, haveInput = false;
    while (std::getline(in, line)) {
        ++lineNo;
        const auto hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string key;
        if (!(words >> key)) continue;
        if (!magic) {
            std::string rest;
            words >> rest;
            if (key + " " + rest != kMagic) return fail(lineNo, "not a zephra replay (no \"zephra-replay 1\")");
            magic = true;
            continue;
        }
        if (key == "input") {
            haveInput = true;
            break;
        }
        std::string value;
        // Takes the whole remainder of the line, so a value may contain blanks, such as a script
        // name with spaces.
        std::getline(words >> std::ws, value);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\r')) value.pop_back();
        if (value.empty()) return fail(lineNo, key + " needs a value");
        char* end = nullptr;
        if (key == "version") {
            r.version = value;
            haveVersion = true;
        } else if (key == "seed") {
            if (value != "none") {
                // The value is not empty here, so looking at the stop character catches both "7x",
                // which stops at the x, and "abc", which stops at once.
                r.seed = std::strtol(value.c_str(), &end, 10);
                if (*end != '\0') return fail(lineNo, "bad seed \"" + value + "\"");
                r.seedSet = true;
            }
        } else if (key == "stage") {
            if (value != "none") {
                r.stage = static_cast<int>(std::strtol(value.c_str(), &end, 10));
                if (*end != '\0' || r.stage <= 0) return fail(lineNo, "bad stage \"" + value + "\"");
            }
        } else if (key == "script") {
            r.script = value;
        } else if (key == "loadout") {
            r.loadout = value;
        } else if (key == "save") {
            r.save = value;
            haveSave = true;
        } else if (key == "frames") {
            r.frames = std::strtoul(value.c_str(), &end, 10);
            // strtoul accepts a minus sign and wraps the result to a huge count, so the sign has
            // to be refused separately.
            if (*end != '\0' || value[0] == '-') return fail(lineNo, "bad frame count \"" + value + "\"");
            haveFrames = true;
        } else {
            return fail(lineNo, "unknown line \"" + key + "\"");
        }
    }
    if (!magic) return fail(0, "not a zephra replay (empty)");
    // Seed and stage are not required: without their lines the record keeps its defaults, which
    // mean the same as "none".
    if (!haveVersion || !haveSave || !haveFrames || !haveInput) {
        return fail(0, "the header needs version, save, frames and an input line");
    }
    // The rest is an input script; its line numbers count from the file's top.
    std::string rest(lineNo, '\n');
    std::string more;
    while (std::getline(in, more)) rest += more + "\n";
    engine::InputScript input;
    std::string inputError;
    // Passing 0 adds no line prefix, so the script parser's own message goes out as it stands.
    if (!input.parse(rest, &inputError)) return fail(0, inputError);
    r.events = input.getEvents();
    out = std::move(r);
    return true;
}

// An unreadable file is reported here. An empty one goes through as empty text and is refused by
// parseReplay.
bool loadReplay(const std::string& path, ReplayRecord& out, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseReplay(text.str(), out, error);
}

bool saveReplay(const std::string& path, const ReplayRecord& record)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << writeReplay(record);
    // Flushing before the test brings out write errors still held in the buffer. A failed open
    // also ends up as false. The old contents are already truncated by then, so a failed write
    // does not keep them.
    return static_cast<bool>(out.flush());
}

// The name and the "+" or "-" mark go into the hash ahead of the bytes, so an empty file and a
// missing one are fed in differently. Reordering or extending kSaveFiles changes what is hashed,
// and digests stored in existing replays would stop matching.
std::string saveDigest(const std::string& dataDir)
{
    Digest hash;
    for (const char* name : kSaveFiles) {
        hash.addString(name);
        std::ifstream in(dataDir + "/" + name, std::ios::binary);
        if (!in) {
            hash.addString("-");
            continue;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        hash.addString("+");
        const std::string all = bytes.str();
        hash.addBytes(all.data(), all.size());
    }
    return hash.hex();
}

} // namespace Zephra
