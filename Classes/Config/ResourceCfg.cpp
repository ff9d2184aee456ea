/*
 * Reads the resource search folders from the configuration file, returning each "path" value of
 * its "General" section.
 */
#include "Classes/Config/ResourceCfg.h"

#include "Classes/Config/ConfigFile.h"

namespace Zephra {

const char* const kResourceCfgFile = "res/Resource.cfg";

std::vector<std::string> readResourceSearchPaths(const std::string& cfgFile)
{
    ConfigFile file;
    file.load(cfgFile, "\t:=", true);
    return file.getMultiSetting("path", "General");
}

} // namespace Zephra
