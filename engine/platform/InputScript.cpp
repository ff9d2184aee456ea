/*
 * Turns script text into a list of frame-stamped events in one pass. parse() reads a line at a
 * time, strips comments and uses the small readers to check each number; a cursor holds the
 * current frame and only moves forward, so appending keeps the events in frame order. Events and
 * length are gathered in locals and stored only when every line was good, so a failed parse leaves
 * the previous script in place. loadFile() feeds a whole file through the same path.
 */
#include "engine/platform/InputScript.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// The whole word must be a finite number: "12x", "inf" and values beyond the float range fail, and
// `out` is then left as it was.
bool readFloat(std::istringstream& in, float& out)
{
    std::string word;
    if (!(in >> word)) return false;
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(word.c_str(), &end);
    if (errno != 0 || end == word.c_str() || *end != '\0' || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool readCount(std::istringstream& in, unsigned long& out)
{
    std::string word;
    // strtoul accepts a sign and turns "-1" into a huge count, so signed words are refused first.
    if (!(in >> word) || word.empty() || word[0] == '-' || word[0] == '+') return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long value = std::strtoul(word.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = value;
    return true;
}

bool readPoint(std::istringstream& in, Vec2& out)
{
    return readFloat(in, out.x) && readFloat(in, out.y);
}

} // namespace

bool InputScript::parse(const std::string& text, std::string* error)
{
    std::vector<ScriptEvent> events;
    unsigned long cursor = 0;
    unsigned long length = 0;
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& cause) {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + cause;
        return false;
    };
    // The length counts frames from 0, so an event in frame 5 needs 6 of them, while a bare "wait
    // 5" needs only 5.
    auto add = [&](ScriptEvent::Kind kind, unsigned long frame, const Vec2& p) {
        events.push_back(ScriptEvent{frame, kind, p, KeyCode::Unknown});
        length = std::max(length, frame + 1);
    };

    while (std::getline(lines, line)) {
        ++lineNo;
        const auto hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::string command;
        if (!(in >> command)) continue;   // blank or comment

        Vec2 a, b;
        unsigned long n = 0;
        if (command == "wait") {
            if (!readCount(in, n)) return fail("wait needs a frame count");
            cursor += n;
            length = std::max(length, cursor);
        } else if (command == "frame") {
            if (!readCount(in, n)) return fail("frame needs a frame number");
            if (n < cursor) return fail("frame " + std::to_string(n) + " is before the current frame " +
                                        std::to_string(cursor));
            cursor = n;
            length = std::max(length, cursor);
        } else if (command == "tap") {
            if (!readPoint(in, a)) return fail("tap needs X Y");
            add(ScriptEvent::Kind::TouchDown, cursor, a);
            add(ScriptEvent::Kind::TouchUp, cursor, a);
        } else if (command == "down" || command == "move" || command == "up") {
            if (!readPoint(in, a)) return fail(command + " needs X Y");
            const auto kind = command == "down" ? ScriptEvent::Kind::TouchDown
                              : command == "move" ? ScriptEvent::Kind::TouchMove
                                                  : ScriptEvent::Kind::TouchUp;
            add(kind, cursor, a);
        } else if (command == "drag") {
            if (!readPoint(in, a) || !readPoint(in, b) || !readCount(in, n)) return fail("drag needs X1 Y1 X2 Y2 N");
            if (n == 0) return fail("drag needs at least one frame");
            // From cursor 10, "drag 0 0 100 0 4" puts the down in frame 10, moves at x 25, 50, 75
            // and 100 in frames 11 to 14, and the up in frame 14 after the last move; the next
            // command also starts at 14.
            add(ScriptEvent::Kind::TouchDown, cursor, a);
            for (unsigned long i = 1; i <= n; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(n);
                add(ScriptEvent::Kind::TouchMove, cursor + i, a + (b - a) * t);
            }
            add(ScriptEvent::Kind::TouchUp, cursor + n, b);
            cursor += n;
        } else if (command == "back") {
            add(ScriptEvent::Kind::Back, cursor, {});
        } else if (command == "key") {
            std::string name;
            std::string change;
            KeyCode key = KeyCode::Unknown;
            if (!(in >> name >> change)) return fail("key needs NAME down|up");
            if (!keyFromName(name, key)) return fail("unknown key \"" + name + "\"");
            if (change != "down" && change != "up") return fail("key " + name + " needs down or up");
            add(change == "down" ? ScriptEvent::Kind::KeyDown : ScriptEvent::Kind::KeyUp, cursor, {});
            // add() stamps KeyCode::Unknown, so the checked key is filled in on the event just
            // appended.
            events.back().key = key;
        } else if (command == "background") {
            add(ScriptEvent::Kind::Background, cursor, {});
        } else if (command == "foreground") {
            add(ScriptEvent::Kind::Foreground, cursor, {});
        } else {
            return fail("unknown command \"" + command + "\"");
        }
        // Leftover words fail the line, so "tap 10 20 30" is an error; the events already added go
        // away with the local list.
        std::string extra;
        if (in >> extra) return fail("unexpected \"" + extra + "\" after " + command);
    }
    // Already in frame order except for drags followed by commands at earlier
    // cursor frames, which cannot happen: the cursor never goes back.
    m_events = std::move(events);
    m_length = length;
    return true;
}

bool InputScript::loadFile(const std::string& path, std::string* error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error) *error = "cannot open " + path;
        return false;
    }
    std::ostringstream text;
    // An empty file gives empty text, which parses as a script with no events and length 0.
    // Carriage returns kept by binary mode count as whitespace when the words are read.
    text << file.rdbuf();
    if (!parse(text.str(), error)) {
        if (error) *error = path + ": " + *error;
        return false;
    }
    return true;
}

} // namespace engine
