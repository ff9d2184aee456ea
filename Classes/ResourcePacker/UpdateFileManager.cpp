/*
 * Holds a table of packed files read from an XML list and stands between the engine's file reader
 * and its callers. init runs the list through a SAX parser, whose delegate turns a File element
 * into a FileInfo and hands it to addUpdateFile; the manager registers with FileUtils only after
 * the whole list has parsed. From then on a lookup by base name tells whether a file is packed,
 * and decode turns its bytes back. unInit, which the destructor also runs, withdraws the
 * registration and empties the table.
 */
#include "Classes/ResourcePacker/UpdateFileManager.h"

#include "Classes/Config/Exception.h"
#include "Classes/Support/EncodeDataStream.h"
#include "Classes/Support/GameLog.h"
#include "Classes/Support/MemoryDataStream.h"
#include "Classes/Support/PackCodec.h"
#include "Classes/Support/StringConverter.h"
#include "engine/platform/FileUtils.h"

namespace Zephra {

namespace {
UpdateFileManager* g_manager = nullptr;

std::string attribute(const engine::SaxAttributes& attributes, const char* key)
{
    for (const auto& entry : attributes) {
        if (entry.first == key) {
            return entry.second;
        }
    }
    return std::string();
}
} // namespace

UpdateFileManager* UpdateFileManager::shareUpdateFileManager()
{
    if (g_manager == nullptr) {
        g_manager = new UpdateFileManager();
    }
    return g_manager;
}

void UpdateFileManager::purgeUpdateFileManager()
{
    delete g_manager;
    g_manager = nullptr;
}

UpdateFileManager::~UpdateFileManager()
{
    unInit();
}

bool UpdateFileManager::init(const std::string& listFile)
{
    m_files.clear();
    UpdateFileDelegator delegator(this);
    engine::SaxParser parser(&delegator);
    bool parsed = false;
    try {
        parsed = parser.parse(listFile);
    } catch (...) {
        m_files.clear(); // no half-read list
        throw;
    }
    if (!parsed) {
        m_files.clear();
        gameLog(LML_WARNING, "UpdateFileManager::init: %s", parser.getError().c_str());
        return false;
    }
    engine::FileUtils::getInstance()->setFileListener(this);
    return true;
}

void UpdateFileManager::unInit()
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Withdraws only its own registration, so a listener set by someone else in the meantime
    // stays. Without this step FileUtils would keep a pointer to a destroyed manager.
    if (files->getFileListener() == this) {
        files->setFileListener(nullptr);
    }
    m_files.clear();
}

bool UpdateFileManager::isFileCompress(const char* name, int* size)
{
    // A null name counts as not listed; the test comes first because building the map's string key
    // from null is undefined.
    auto it = name != nullptr ? m_files.find(name) : m_files.end();
    const bool listed = it != m_files.end();
    if (size != nullptr) {
        *size = listed ? it->second.unCompressSize : 0;
    }
    return listed;
}

bool UpdateFileManager::isFileCompress(const std::string& baseName, unsigned long* size)
{
    int unpacked = 0;
    const bool listed = isFileCompress(baseName.c_str(), &unpacked);
    // A negative listed size becomes 0 here, since −1 cast to unsigned long would be a huge
    // number. The file still counts as listed.
    if (size != nullptr) {
        *size = unpacked > 0 ? static_cast<unsigned long>(unpacked) : 0;
    }
    return listed;
}

std::vector<unsigned char> UpdateFileManager::decode(const std::string& baseName, std::vector<unsigned char> bytes)
{
    int listed = 0;
    isFileCompress(baseName.c_str(), &listed);
    // A mismatch is only logged and decoding goes on: with 1000 in the list and 998 bytes read,
    // the buffer gets 998.
    if (listed < 0 || static_cast<std::size_t>(listed) != bytes.size()) {
        gameLog(LML_WARNING, "UpdateFileManager: %s has %zu bytes, the list says %d", baseName.c_str(), bytes.size(),
                listed);
    }
    // The result is sized by what was read, never by the list, and trimmed to
    // what the copy produced: no uninitialised tail reaches the caller.
    std::vector<unsigned char> result(bytes.size());
    auto source = std::make_shared<EncodeDataStream>(
        std::make_shared<MemoryDataStream>(baseName, bytes.data(), bytes.size(), false, true));
    auto target = std::make_shared<MemoryDataStream>(baseName, result.data(), result.size(), false, false);
    PackCodec::copyDataStream(target, source);
    // Must follow the copy, because tell() then gives the number of bytes written.
    result.resize(target->tell());
    return result;
}

void UpdateFileManager::addUpdateFile(const std::string& name, const FileInfo& info)
{
    // emplace leaves an existing entry untouched, so on a duplicate the first sizes stay in the
    // table while the exception is raised.
    if (!m_files.emplace(name, info).second) {
        ZEPHRA_EXCEPT(InvalidParametersException, "资源(" + name + ")重复添加", "UpdateFileManager::addUpdateFile");
    }
}

void UpdateFileManager::removeUpdateFile(const std::string& name)
{
    if (m_files.erase(name) == 0) {
        ZEPHRA_EXCEPT(InvalidParametersException, "资源(" + name + ")找不到，移除失败",
                      "UpdateFileManager::removeUpdateFile");
    }
}

void UpdateFileDelegator::startElement(const std::string& name, const engine::SaxAttributes& attributes)
{
    if (name != "File") {
        return;
    }
    FileInfo info;
    // A size that is missing or does not parse becomes 0, and the file is listed all the same.
    info.unCompressSize = StringConverter::parseInt(attribute(attributes, "UnCompressSize"), 0);
    info.compressSize = StringConverter::parseInt(attribute(attributes, "CompressSize"), 0);
    m_target->addUpdateFile(attribute(attributes, "FileName"), info);
}

} // namespace Zephra
