#pragma once
// The user-defaults store: small bool and int settings kept across runs.
//
// Every set writes the whole store at once (temporary file, then rename), so
// a crash never leaves half a file; setting a key to the value it already
// has writes nothing. flush() writes again and is there for callers that
// expect it.
//
// File: "UserDefault.txt" in the writable path (FileUtils), read once when
// the store is first used. Format, one entry a line, UTF-8:
//     zephra-user-defaults 1
//     bool FIRSTUSE false
//     int volume 80
// Keys are non-empty and hold no whitespace or control characters; a set
// with any other key is logged and ignored, a get returns the default.
// Entries are written sorted by key. A file that does not follow this format
// in any line (unknown header, kind or value, missing field, duplicate key)
// is logged as corrupt and treated as empty, never a crash; the next set
// replaces it.
//
// A bool read as int gives 0/1; an int read as bool is true when non-zero.
#include <functional>
#include <map>
#include <string>

namespace engine {

class UserDefault {
public:
    static UserDefault* getInstance();
    // Drops the instance; the next getInstance() reads the file again (a
    // "restart" in tests, or after the writable path changed).
    static void destroyInstance();

    // A store over any file (tests, tools).
    explicit UserDefault(std::string filePath);

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    void setBoolForKey(const std::string& key, bool value);
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    void setIntegerForKey(const std::string& key, int value);
    void flush();
    // Called after each write of a store's file that succeeded (the browser
    // build copies the data folder to the browser's storage there); one hook
    // for every store.
    static void setAfterWriteHook(std::function<void()> hook);

    const std::string& getFilePath() const { return m_path; }
    static constexpr const char* kFileName = "UserDefault.txt";

private:
    struct Entry {
        bool isBool;
        int value;
        bool operator==(const Entry& o) const { return isBool == o.isBool && value == o.value; }
    };

    static bool isValidKey(const std::string& key);
    void load();
    void set(const std::string& key, Entry entry);
    static std::function<void()>& afterWriteHook();

    std::string m_path;
    std::map<std::string, Entry> m_entries;
};

} // namespace engine
