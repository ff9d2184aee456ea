#pragma once
// File utilities: the writable directory, resource lookup through ordered
// search paths, and whole-file reads that pass through the file listener.
//
// Lookup rules
// - A name starting with "/" is used as it is (it must exist).
// - Any other name is tried under every search path in order; the first one
//   naming an existing regular file wins. A search path is a prefix joined to
//   the name with exactly one "/"; the empty search path means the name alone.
// - Relative search paths (and the empty one) are relative to the resource
//   root (setResourceRoot); an empty root means the current directory.
//   Search paths starting with "/" are used as they are.
// - With no search paths set the list is { "" }: names are looked up at the
//   resource root. addSearchPath ignores a path already in the list, so the
//   game may add the empty path again without effect. Trailing "/" on a
//   search path is ignored ("res/" and "res" are the same path).
// - fullPathForFilename returns "" for a missing file. Lookups are not cached:
//   a file created later is found at the next call.
//
// Writable path
// - Default: $XDG_DATA_HOME/zephra/, else $HOME/.local/share/zephra/, else
//   <current directory>/zephra/. setWritablePath replaces it. The directory
//   (and its parents) is created when getWritablePath is called, if missing.
// - getWritablePath always ends in exactly one "/", so writable path + name
//   gives one separator; joinPath(a, b) does the same for any two parts.
//
// Reads
// - getDataFromFile resolves the name, reads the whole file, then, when a
//   listener is installed, asks it isFileCompress(baseName, &size) with the
//   base name after the last "/" and size = bytes read; a listed file's bytes
//   go through listener->decode before they are returned. On failure it logs
//   "Get data from file(" + name + ") failed!" at error level and returns
//   nothing. readFileData does the same but tells an empty file from a failure.
//
// All calls are made on the main thread; nothing here locks.
#include <string>
#include <vector>

#include "engine/platform/FileListener.h"

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();
    // Drops the instance (tests); the next getInstance() starts from defaults.
    static void destroyInstance();

    std::string getWritablePath();
    void setWritablePath(const std::string& dir);

    void setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const { return m_resourceRoot; }

    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }

    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;

    std::vector<unsigned char> getDataFromFile(const std::string& name);
    std::string getStringFromFile(const std::string& name);
    // Returns false (after logging the failure line) when the file cannot be
    // found or read; `out` then is empty.
    bool readFileData(const std::string& name, std::vector<unsigned char>* out);

    // The listener is not owned. Passing nullptr removes it.
    void setFileListener(FileListener* listener) { m_listener = listener; }
    FileListener* getFileListener() const { return m_listener; }

    // Writes `data` to a temporary file next to `fullPath` and renames it over
    // `fullPath`, so readers see either the old or the new file, never half.
    static bool writeFileAtomically(const std::string& fullPath, const std::string& data);
    // mkdir -p; true when the directory exists afterwards.
    static bool createDirectories(const std::string& dir);
    // a + "/" + b with exactly one separator between them; either may be empty.
    static std::string joinPath(const std::string& a, const std::string& b);
    // The part after the last "/" (the whole name when there is none).
    static std::string baseName(const std::string& path);

private:
    FileUtils();
    static std::string defaultWritablePath();

    std::string m_writablePath;
    std::string m_resourceRoot;
    std::vector<std::string> m_searchPaths;
    FileListener* m_listener = nullptr;
};

} // namespace engine
