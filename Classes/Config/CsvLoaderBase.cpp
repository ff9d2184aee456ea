/*
 * Fetches a named table through the engine's file utilities and returns its bytes with a line end
 * appended, the ending CsvReader::Parse insists on. The owning LoadFile does the work and raises
 * on failure, while the raw-pointer overload hands the same buffer over to its caller.
 */
#include "Classes/Config/CsvLoaderBase.h"

#include <cstring>
#include <vector>

#include "Classes/Config/CsvReader.h"
#include "Classes/Support/GameLog.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace Zephra {

CCsvLoaderBase::~CCsvLoaderBase() = default;

bool CCsvLoaderBase::LoadConfig()
{
    return false;
}

std::unique_ptr<unsigned char[]> CCsvLoaderBase::LoadFile(const char* name, unsigned long& size)
{
    const std::string fileName = name != nullptr ? name : "";
    gameLog(LML_INFO, "CCsvLoaderBase::LoadFile %s started!", fileName.c_str());
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(fileName);
    gameLog(LML_INFO, "CCsvLoaderBase::LoadFile, full path : %s!", fullPath.c_str());

    // An unresolved name skips the read, so a missing file and an empty one end in the same
    // exception below.
    const std::vector<unsigned char> bytes = fullPath.empty() ? std::vector<unsigned char>()
                                                              : files->getDataFromFile(fullPath);
    if (bytes.empty()) {
        gameLog(LML_INFO, "load %s failed!", fileName.c_str());
        throw Vexa::CsvReaderException("failed to load file", fullPath.empty() ? fileName : fullPath, 0, 0);
    }
    if (bytes.size() > static_cast<std::size_t>(Vexa::CsvReader::kMaxFileSize)) {
        gameLog(LML_INFO, "load %s failed: %zu bytes", fileName.c_str(), bytes.size());
        throw Vexa::CsvReaderException("file is too large or too small, currently only support maximize 100MB",
                                       fullPath, 0, 0);
    }
    // The added line end closes a last line that has none. After a file that already ends in one
    // it makes a blank line, which the parser does not store.
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[bytes.size() + 2]);
    std::memcpy(buffer.get(), bytes.data(), bytes.size());
    buffer[bytes.size()] = '\r';
    buffer[bytes.size() + 1] = '\n';
    size = static_cast<unsigned long>(bytes.size() + 2);
    gameLog(LML_INFO, "CCsvLoaderBase::LoadFile %s finished!", fileName.c_str());
    return buffer;
}

// If the inner call raises, *data keeps its old value.
void CCsvLoaderBase::LoadFile(const char* name, unsigned char** data, unsigned long& size)
{
    *data = LoadFile(name, size).release();
}

} // namespace Zephra
