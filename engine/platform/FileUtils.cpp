/*
 * Turns resource names into file paths, reads whole files and writes new ones. A name is tried
 * against the search paths in order, relative ones placed under the resource root, and the first
 * regular file found wins. Loaded bytes then pass through the listener, if one is set, before the
 * caller gets them. The shared instance holds the paths and the listener; after it is destroyed,
 * the next request builds a new one with default paths. Writes take full paths and bypass the
 * search.
 */
#include "engine/platform/FileUtils.h"

#include <filesystem>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"

namespace engine {
namespace {

std::unique_ptr<FileUtils>& instanceSlot()
{
    static std::unique_ptr<FileUtils> instance;
    return instance;
}

bool isRegularFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// "a//" and "a" both give "a/", but an empty string gives "/", so callers must handle an empty
// directory before.
std::string withTrailingSlash(std::string dir)
{
    while (dir.size() > 1 && dir.back() == '/' && dir[dir.size() - 2] == '/') dir.pop_back();
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

std::string withoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool readWholeFile(const std::string& path, std::vector<unsigned char>* out)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    out->clear();
    unsigned char chunk[16384];
    bool ok = true;
    for (;;) {
        const std::size_t n = std::fread(chunk, 1, sizeof chunk, f);
        out->insert(out->end(), chunk, chunk + n);
        // A short read means end of file or an error, and ferror() tells them apart.
        if (n < sizeof chunk) {
            ok = std::ferror(f) == 0;
            break;
        }
    }
    std::fclose(f);
    if (!ok) out->clear();
    return ok;
}

} // namespace

FileUtils* FileUtils::getInstance()
{
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new FileUtils());
    return slot.get();
}

void FileUtils::destroyInstance()
{
    instanceSlot().reset();
}

FileUtils::FileUtils()
    : m_writablePath(defaultWritablePath())
    , m_searchPaths{""}
{
}

std::string FileUtils::defaultWritablePath()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return withTrailingSlash(joinPath(xdg, "zephra"));
    const char* home = std::getenv("HOME");
    if (home && *home) return withTrailingSlash(joinPath(joinPath(home, ".local/share"), "zephra"));
    char cwd[4096];
    if (::getcwd(cwd, sizeof cwd)) return withTrailingSlash(joinPath(cwd, "zephra"));
    return "zephra/";
}

std::string FileUtils::getWritablePath()
{
    // Runs on each call, so a directory removed meanwhile is made again. The path is returned even
    // when this fails, so having it does not prove that the directory exists.
    if (!createDirectories(m_writablePath)) {
        logAt(LogLevel::Error, "cannot create the writable directory %s", m_writablePath.c_str());
    }
    return m_writablePath;
}

void FileUtils::setWritablePath(const std::string& dir)
{
    m_writablePath = dir.empty() ? defaultWritablePath() : withTrailingSlash(dir);
}

void FileUtils::setResourceRoot(const std::string& dir)
{
    // Kept absolute so that a resolved path handed back to any lookup is
    // used as it is instead of being joined with the root a second time.
    std::string root = dir;
    if (!root.empty() && root.front() != '/') {
        std::error_code ec;
        const std::filesystem::path cwd = std::filesystem::current_path(ec);
        if (!ec) root = joinPath(cwd.string(), root);
    }
    m_resourceRoot = root.empty() ? std::string() : withoutTrailingSlash(root);
}

// This also drops the initial "" entry, which stands for the resource root itself; include "" in
// `paths` to keep searching there.
void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    m_searchPaths.clear();
    for (const std::string& p : paths) addSearchPath(p);
}

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    const std::string p = path == "/" ? path : withoutTrailingSlash(path);
    for (const std::string& existing : m_searchPaths) {
        // A path already listed keeps its place, even when `front` asks for the first one.
        if (existing == p) return;
    }
    if (front) {
        m_searchPaths.insert(m_searchPaths.begin(), p);
    } else {
        m_searchPaths.push_back(p);
    }
}

std::string FileUtils::fullPathForFilename(const std::string& name) const
{
    if (name.empty()) return {};
    if (name.front() == '/') return isRegularFile(name) ? name : std::string();
    for (const std::string& sp : m_searchPaths) {
        std::string candidate = joinPath(sp, name);
        // With root "/data", search path "img" and name "a.png" this gives "/data/img/a.png"; an
        // absolute search path is used without the root.
        if (candidate.front() != '/' && !m_resourceRoot.empty()) candidate = joinPath(m_resourceRoot, candidate);
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const
{
    return !fullPathForFilename(name).empty();
}

bool FileUtils::readFileData(const std::string& name, std::vector<unsigned char>* out)
{
    out->clear();
    const std::string path = fullPathForFilename(name);
    if (path.empty() || !readWholeFile(path, out)) {
        logAt(LogLevel::Error, "Get data from file(%s) failed!", name.c_str());
        return false;
    }
    if (!m_listener) return true;
    const std::string base = baseName(name);
    unsigned long size = static_cast<unsigned long>(out->size());
    if (m_listener->isFileCompress(base, &size)) {
        *out = m_listener->decode(base, std::move(*out));
    }
    return true;
}

// A failed read and an empty file both give an empty vector; readFileData() tells them apart.
std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& name)
{
    std::vector<unsigned char> data;
    readFileData(name, &data);
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& name)
{
    const std::vector<unsigned char> data = getDataFromFile(name);
    return std::string(data.begin(), data.end());
}

bool FileUtils::writeFileAtomically(const std::string& fullPath, const std::string& data)
{
    // The temporary file sits beside the target because rename() replaces a file in one step only
    // within one file system. Readers thus see the old content or the new, not a half-written
    // file.
    const std::string tmp = fullPath + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        logAt(LogLevel::Error, "cannot write %s: %s", tmp.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // `ok` comes last so that each call runs even after a failure; the other way round, a failed
    // write would skip fclose() and leak the handle. fflush() must precede fsync(), which cannot
    // see bytes still in the stdio buffer, and both precede the rename.
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(::fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(tmp.c_str(), fullPath.c_str()) != 0) {
        logAt(LogLevel::Error, "cannot write %s: %s", fullPath.c_str(), std::strerror(errno));
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

bool FileUtils::createDirectories(const std::string& dir)
{
    if (dir.empty()) return false;
    if (isDirectory(dir)) return true;
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        // Starting at pos + 1 steps over a leading slash: "/a/b" gives "/a", then the whole path
        // once no slash is left. EEXIST is accepted because another process may create the
        // directory in between; the final check catches a plain file of that name.
        pos = dir.find('/', pos + 1);
        const std::string part = dir.substr(0, pos);
        if (!part.empty() && !isDirectory(part) && ::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
            return false;
        }
    }
    return isDirectory(dir);
}

// Slashes at the seam collapse to one, so "a//" and "/b" give "a/b". An absolute `b` thus lands
// under `a`; callers that want it kept must test for the leading slash first, as
// fullPathForFilename() does.
std::string FileUtils::joinPath(const std::string& a, const std::string& b)
{
    if (a.empty()) return b;
    if (b.empty()) return a;
    std::size_t end = a.size();
    while (end > 1 && a[end - 1] == '/') --end;
    std::size_t start = 0;
    while (start < b.size() && b[start] == '/') ++start;
    std::string left = a.substr(0, end);
    if (left != "/") left += '/';
    return left + b.substr(start);
}

std::string FileUtils::baseName(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace engine
