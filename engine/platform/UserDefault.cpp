/*
 * Keeps settings in a map in memory and mirrors it to a small text file. The constructor loads the
 * file and the getters read only the map. Both setters go through set(), which checks the key,
 * skips an unchanged entry and otherwise has flush() rewrite the file. One hook, shared by all
 * stores, runs after a successful write.
 */
#include "engine/platform/UserDefault.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

constexpr const char* kHeader = "zephra-user-defaults 1";

// A static inside a function is built on first use, so the store can be asked for at any time
// during start-up.
std::unique_ptr<UserDefault>& instanceSlot()
{
    static std::unique_ptr<UserDefault> instance;
    return instance;
}

bool parseIntField(const std::string& s, int* out)
{
    if (s.empty()) return false;
    char* end = nullptr;
    // strtol reports overflow through errno and does not clear it on success, so it is reset
    // first. The INT limits matter where long is wider than int. "80" gives 80, while "80x" stops
    // at the x and fails.
    errno = 0;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    *out = static_cast<int>(v);
    return true;
}

std::vector<std::string> splitFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    std::string f;
    while (in >> f) fields.push_back(f);
    return fields;
}

} // namespace

UserDefault* UserDefault::getInstance()
{
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new UserDefault(FileUtils::getInstance()->getWritablePath() + kFileName));
    return slot.get();
}

void UserDefault::destroyInstance()
{
    instanceSlot().reset();
}

UserDefault::UserDefault(std::string filePath)
    : m_path(std::move(filePath))
{
    load();
}

bool UserDefault::isValidKey(const std::string& key)
{
    if (key.empty()) return false;
    for (const char c : key) {
        // Plain char may be signed, and a UTF-8 byte such as 0xC3 would then be negative and pass
        // for a control character. As unsigned it is 195 and is accepted.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

void UserDefault::load()
{
    m_entries.clear();
    std::FILE* f = std::fopen(m_path.c_str(), "rb");
    if (!f) return; // first run
    std::string content;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) content.append(buf, n);
    std::fclose(f);

    std::istringstream in(content);
    std::string line;
    int lineNo = 0;
    // Entries are collected here and moved to m_entries only after the last line has parsed, so a
    // bad line leaves the store empty instead of half filled.
    std::map<std::string, Entry> entries;
    auto corrupt = [&](const char* cause) {
        logAt(LogLevel::Error, "user defaults %s line %d: %s; starting from empty defaults", m_path.c_str(),
              lineNo, cause);
    };
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (lineNo == 1) {
            if (line != kHeader) return corrupt("unknown header");
            continue;
        }
        if (line.empty()) continue;
        const std::vector<std::string> fields = splitFields(line);
        // Fields are split at whitespace, which is why a key may not contain any: "int my key 5"
        // would give four fields.
        if (fields.size() != 3) return corrupt("expected '<kind> <key> <value>'");
        Entry entry{};
        if (fields[0] == "bool") {
            if (fields[2] != "true" && fields[2] != "false") return corrupt("bad bool value");
            entry = Entry{true, fields[2] == "true" ? 1 : 0};
        } else if (fields[0] == "int") {
            int v = 0;
            if (!parseIntField(fields[2], &v)) return corrupt("bad int value");
            entry = Entry{false, v};
        } else {
            return corrupt("unknown kind");
        }
        // emplace() does not overwrite an existing key, so a second line for it is noticed here,
        // even when the kinds differ.
        if (!entries.emplace(fields[1], entry).second) return corrupt("duplicate key");
    }
    // Without a single line the loop never ran, so the header check inside it did not happen
    // either.
    if (lineNo == 0) return corrupt("empty file");
    m_entries = std::move(entries);
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const
{
    const auto it = m_entries.find(key);
    return it == m_entries.end() ? defaultValue : it->second.value != 0;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const
{
    const auto it = m_entries.find(key);
    return it == m_entries.end() ? defaultValue : it->second.value;
}

void UserDefault::setBoolForKey(const std::string& key, bool value)
{
    set(key, Entry{true, value ? 1 : 0});
}

void UserDefault::setIntegerForKey(const std::string& key, int value)
{
    set(key, Entry{false, value});
}

void UserDefault::set(const std::string& key, Entry entry)
{
    if (!isValidKey(key)) {
        logAt(LogLevel::Error, "user defaults: invalid key '%s' ignored", key.c_str());
        return;
    }
    const auto it = m_entries.find(key);
    // The kind is compared as well, so replacing int 1 with bool true is a change and gets
    // written.
    if (it != m_entries.end() && it->second == entry) return;
    m_entries[key] = entry;
    flush();
}

void UserDefault::flush()
{
    std::string out = kHeader;
    out += '\n';
    for (const auto& kv : m_entries) {
        out += kv.second.isBool ? "bool " : "int ";
        out += kv.first;
        out += ' ';
        out += kv.second.isBool ? (kv.second.value ? "true" : "false") : std::to_string(kv.second.value);
        out += '\n';
    }
    if (FileUtils::writeFileAtomically(m_path, out) && afterWriteHook()) afterWriteHook()();
}

std::function<void()>& UserDefault::afterWriteHook()
{
    static std::function<void()> hook;
    return hook;
}

void UserDefault::setAfterWriteHook(std::function<void()> hook)
{
    afterWriteHook() = std::move(hook);
}

} // namespace engine
