#pragma once
// The list of packed (scrambled) resources, "res/update.xml":
//
//   <Files>
//     <File FileName="a.png" UnCompressSize="1000" CompressSize="400"/>
//   </Files>
//
// Other elements and text are ignored; a missing attribute reads as "" (sizes
// then 0). Once the list is read the manager is the engine's file listener:
// every file FileUtils reads is looked up by base name, and listed files are
// unscrambled (PackCodec) on their way to the caller.
//
// A name listed twice raises InvalidParametersException from the list
// reader; the parse stops, the list is left empty and the exception reaches
// the caller of init().
#include <map>
#include <string>
#include <vector>

#include "engine/formats/SaxParser.h"
#include "engine/platform/FileListener.h"

namespace Zephra {

struct FileInfo {
    int compressSize = 0;
    int unCompressSize = 0;
};

class UpdateFileManager : public engine::FileListener {
public:
    static UpdateFileManager* shareUpdateFileManager();
    static void purgeUpdateFileManager();

    UpdateFileManager() = default;
    ~UpdateFileManager() override;
    UpdateFileManager(const UpdateFileManager&) = delete;
    UpdateFileManager& operator=(const UpdateFileManager&) = delete;

    // Clears the list and reads it; on success registers as the file
    // listener and returns true. A missing or malformed list: false, nothing
    // registered, every file is read as stored.
    bool init(const std::string& listFile = "res/update.xml");
    // Unregisters (if registered) and clears the list.
    void unInit();

    // Listed: *size = unpacked size, true. Otherwise *size = 0, false.
    bool isFileCompress(const char* name, int* size);
    bool isFileCompress(const std::string& baseName, unsigned long* size) override;
    // Unscrambles a listed file's bytes. The result holds exactly the bytes
    // copied; a size differing from the list is logged.
    std::vector<unsigned char> decode(const std::string& baseName, std::vector<unsigned char> bytes) override;

    void addUpdateFile(const std::string& name, const FileInfo& info);
    void removeUpdateFile(const std::string& name);
    std::size_t getFileCount() const { return m_files.size(); }

private:
    std::map<std::string, FileInfo> m_files;
};

// Feeds "File" elements of the list into a manager.
class UpdateFileDelegator : public engine::SaxDelegate {
public:
    explicit UpdateFileDelegator(UpdateFileManager* target) : m_target(target) {}
    void startElement(const std::string& name, const engine::SaxAttributes& attributes) override;
    void endElement(const std::string&) override {}
    void text(const std::string&) override {}

private:
    UpdateFileManager* m_target;
};

} // namespace Zephra
