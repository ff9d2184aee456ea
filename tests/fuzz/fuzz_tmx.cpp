// libFuzzer target: any bytes as a TMX map. The reader must refuse bad input
// with an error, never crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/formats/TmxMap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (engine::setConsoleLogEnabled(false), true);
    (void)quiet;
    std::string error;
    const auto map = engine::TmxMap::parse(std::string(reinterpret_cast<const char*>(data), size),
                                           "fuzz.tmx", &error);
    if (map) {
        // Touch what a game reads so the fuzzer sees the whole model built.
        for (const auto& group : map->objectGroups) {
            for (const auto& object : group.objects) {
                (void)object.toDictionary();
            }
        }
        for (const auto& layer : map->layers) {
            (void)map->tilesetForGid(layer.gidAt(0, 0));
        }
    } else if (error.rfind("fuzz.tmx", 0) != 0) {
        __builtin_trap(); // every refusal must name the file
    }
    return 0;
}
