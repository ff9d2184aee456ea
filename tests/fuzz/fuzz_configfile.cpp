// The key/value configuration reader and the display parser on arbitrary
// bytes: every line shape must parse without a fault, every stored key must
// be found again, and the display record must fill from whatever was read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Classes/Config/ConfigFile.h"
#include "Classes/Config/DisplayParse.h"
#include "Classes/Support/LogManager.h"
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        engine::setConsoleLogEnabled(false);
        return true;
    }();
    (void)quiet;
    Zephra::ConfigFile file;
    file.loadFromMemory(data, size, "\t:=", (size & 1) == 0);
    for (const Zephra::ConfigFile::Section& section : file.getSections()) {
        for (const auto& setting : section.settings) {
            // The first value of a key is one of its values.
            if (file.getMultiSetting(setting.first, section.name).empty()) {
                std::abort();
            }
            (void)file.getSetting(setting.first, section.name);
        }
    }
    Zephra::Display display;
    Zephra::DisplayParse::Parse(file, display);
    return 0;
}
