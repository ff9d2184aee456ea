/*
 * Separates a script into screenshot and quit commands, kept in m_actions, and all other lines,
 * which go to the engine's input parser. Both halves share one timeline: parse() follows the frame
 * cursor through the engine's lines, so each action is stamped with the frame count at which it is
 * due. The length and quit queries then read the stored results.
 */
#include "GameScript.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace zephra {

namespace {

// The frame cursor of the engine's format, followed line by line so the
// program's own commands land on the right frame. Only commands that move it
// matter; a bad line is left for the engine's parser to report.
void moveCursor(const std::vector<std::string>& words, unsigned long& cursor)
{
    // The whole word has to be used up: "12" is accepted, while "12x" leaves the cursor where it
    // was.
    auto number = [](const std::string& text, unsigned long& out) {
        char* end = nullptr;
        out = std::strtoul(text.c_str(), &end, 10);
        return !text.empty() && *end == '\0';
    };
    unsigned long n = 0;
    if (words[0] == "wait" && words.size() == 2 && number(words[1], n)) cursor += n;
    // An absolute position, unlike the relative wait, and it cannot move back: at cursor 200,
    // "frame 150" leaves 200.
    if (words[0] == "frame" && words.size() == 2 && number(words[1], n)) cursor = std::max(cursor, n);
    if (words[0] == "drag" && words.size() == 6 && number(words[5], n)) cursor += n;
}

} // namespace

bool GameScript::parse(const std::string& text, std::string* error)
{
    m_actions.clear();
    std::istringstream in(text);
    std::string line;
    std::string engineText;
    unsigned long cursor = 0;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // Without a "#" find() returns npos and substr() takes the whole line.
        const std::string code = line.substr(0, line.find('#'));
        std::istringstream words(code);
        std::vector<std::string> parts;
        for (std::string w; words >> w;) parts.push_back(w);
        if (!parts.empty() && (parts[0] == "screenshot" || parts[0] == "quit")) {
            ScriptAction action;
            action.frame = cursor;
            if (parts[0] == "screenshot") {
                if (parts.size() != 2) {
                    if (error) *error = "line " + std::to_string(lineNumber) + ": screenshot needs FILE";
                    return false;
                }
                action.kind = ScriptAction::Kind::Screenshot;
                action.path = parts[1];
            } else if (parts.size() != 1) {
                if (error) *error = "line " + std::to_string(lineNumber) + ": quit takes nothing";
                return false;
            }
            m_actions.push_back(action);
            engineText += "\n";   // keeps the engine's line numbers
            continue;
        }
        if (!parts.empty()) moveCursor(parts, cursor);
        // Passed on unchanged, comment included, since the engine's parser reads the line itself.
        engineText += line + "\n";
    }
    return m_input.parse(engineText, error);
}

bool GameScript::loadFile(const std::string& path, std::string* error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error) *error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (!parse(text.str(), error)) {
        // parse() has already put its reason into *error; the path is only set in front of it.
        if (error) *error = path + ": " + *error;
        return false;
    }
    return true;
}

unsigned long GameScript::getLength() const
{
    unsigned long length = m_input.getLength();
    for (const ScriptAction& action : m_actions) length = std::max(length, action.frame);
    // A quit caps the length even if later actions exist: input length 300, a screenshot at 400
    // and a quit at 250 give 250. The hasQuit() test is needed because getQuitFrame() returns 0
    // when there is none, which would cut the length to 0.
    if (hasQuit()) length = std::min(length, getQuitFrame());
    return length;
}

bool GameScript::hasQuit() const
{
    return std::any_of(m_actions.begin(), m_actions.end(),
                       [](const ScriptAction& a) { return a.kind == ScriptAction::Kind::Quit; });
}

unsigned long GameScript::getQuitFrame() const
{
    for (const ScriptAction& action : m_actions) {
        if (action.kind == ScriptAction::Kind::Quit) return action.frame;
    }
    return 0;
}

} // namespace zephra
