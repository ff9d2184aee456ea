// Property lists come from content authors and other tools: no input may
// crash the reader, and a successful read must survive a JSON round of its
// value.
#include <cstddef>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/formats/PlistReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (engine::setConsoleLogEnabled(false), true);
    (void)quiet;
    engine::PlistReader reader;
    engine::Value value;
    if (reader.readData(reinterpret_cast<const char*>(data), size, "fuzz", &value)) {
        (void)value.toJson();
    } else if (reader.getError().empty()) {
        __builtin_trap();   // a failure must always say why
    }
    return 0;
}
