// The save database on arbitrary bytes: they are written as "dd.plane.sqlite"
// in a scratch folder, which the storage core then opens (checking the file),
// reads and writes. A damaged save must be refused or read, never crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "Classes/Progress/LocalStorageCore.h"
#include "Classes/Support/LogManager.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string folder = [] {
        engine::setConsoleLogEnabled(false);
        Zephra::LogManager::shareLogManager()->setExceptionLogging(false);
        const std::string dir =
            (std::filesystem::temp_directory_path() / ("zephra-fuzz-save-" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(dir);
        engine::FileUtils::getInstance()->setWritablePath(dir);
        return dir + "/";
    }();
    const std::string path = folder + Zephra::kStorageFileName;
    std::error_code ignored;
    std::filesystem::remove(path + "-journal", ignored);
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size > 0) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    Zephra::StorageOpenFailure failure;
    if (Zephra::CreateLocalStorageCP(path.c_str(), &failure)) {
        for (unsigned char id = 0; id < Zephra::kStorageTableCount; ++id) {
            if (!Zephra::IsStorageTable(id)) continue;
            (void)Zephra::GetItemCP(id, "keyHero0");
            Zephra::SetItemCP(id, "keyHero0", std::string(reinterpret_cast<const char*>(data), size % 64));
        }
        Zephra::BeginItemsCP();
        Zephra::SetItemCP(8, "keyHero1", "1");
        Zephra::CommitItemsCP();
        Zephra::DestroyLocalStorageCP();
    }
    engine::UserDefault::destroyInstance();
    return 0;
}
