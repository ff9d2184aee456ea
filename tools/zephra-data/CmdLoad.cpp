// zephra-data load DIR: loads a resource folder the way start-up does (the
// packed-file list, the search paths of "res/Resource.cfg", then the
// configuration manager with every table) and prints one line per table with
// its record count. The first data error prints the exception's full
// description to standard error and exits 1.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Config/ResourceCfg.h"
#include "Classes/Config/CsvReader.h"
#include "Classes/Config/Exception.h"
#include "Classes/ResourcePacker/UpdateFileManager.h"
#include "engine/platform/FileUtils.h"
#include "tools/zephra-data/Command.h"

namespace {

void addResourceSearchPaths()
{
    for (const std::string& path : Zephra::readResourceSearchPaths()) {
        engine::FileUtils::getInstance()->addSearchPath(path);
    }
}

int loadAll(Zephra::CConfigureMgr& mgr)
{
    if (!mgr.init()) {
        std::fprintf(stderr, "zephra-data load: the prompt texts could not be read\n");
        return 1;
    }
    std::printf("prompt %zu\n", mgr.getPromptLoader()->getMessageTotal());
    const Zephra::CActionConfigMgr& actions = *mgr.getActionConfig();
    std::printf("action %zu\n", actions.getActionCount());
    std::printf("action step %zu\n", actions.getRecordCount());
    std::printf("action task %zu\n", actions.getTaskLoader().getRecordCount());
    while (!mgr.finished()) {
        const Zephra::CConfigureMgr::LoaderEntry& entry = mgr.getLoaders()[mgr.getLoadedCount()];
        if (!mgr.loadNext()) {
            std::fprintf(stderr, "zephra-data load: %s did not load\n", entry.name.c_str());
            return 1;
        }
        std::printf("%s %zu\n", entry.name.c_str(), entry.loader->getRecordCount());
    }
    return 0;
}

int runLoad(const std::vector<std::string>& args)
{
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: zephra-data load DIR\n");
        return 2;
    }
    std::error_code error;
    const std::filesystem::path root = std::filesystem::absolute(args[0], error);
    if (error || !std::filesystem::is_directory(root, error)) {
        std::fprintf(stderr, "zephra-data load: %s is not a folder\n", args[0].c_str());
        return 1;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Absolute, so resolved paths read back the same whatever the current folder.
    files->setResourceRoot(root.string());
    files->setSearchPaths({""});
    Zephra::CConfigureMgr mgr;
    mgr.setProgressListener([](const std::string&) {});
    try {
        Zephra::UpdateFileManager::shareUpdateFileManager()->init();
        addResourceSearchPaths();
        const int status = loadAll(mgr);
        Zephra::UpdateFileManager::purgeUpdateFileManager();
        return status;
    } catch (const Zephra::Exception& e) {
        std::fprintf(stderr, "%s\n", e.getFullDescription().c_str());
    } catch (const Vexa::CsvReaderException& e) {
        std::fprintf(stderr, "%s\n", e.getLogLine().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    Zephra::UpdateFileManager::purgeUpdateFileManager();
    return 1;
}

} // namespace

ZDATA_COMMAND(load, "load DIR", "load every table of a resource folder and print the record counts", runLoad);
