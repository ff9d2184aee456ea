#pragma once
// "res/Resource.cfg": the folders searched, in file order, for every file the
// game names by its bare name. Read the one way start-up reads it, so tools
// and tests resolve names exactly as the game does.
#include <string>
#include <vector>

namespace Zephra {

extern const char* const kResourceCfgFile;   // "res/Resource.cfg"

// Every value of key "path" in section "General" (separators tab, colon and
// equals sign; keys and values trimmed), in file order. Empty when the file
// is missing or lists none.
std::vector<std::string> readResourceSearchPaths(const std::string& cfgFile = kResourceCfgFile);

} // namespace Zephra
