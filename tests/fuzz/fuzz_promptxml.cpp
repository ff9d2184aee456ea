// libFuzzer target: the prompt loader over arbitrary XML. A malformed file
// may fail the load or raise the loader's data error; nothing else.
#include <cstddef>
#include <cstdint>

#include "Classes/Config/Exception.h"
#include "Classes/Config/PromptLoader.h"
#include "Classes/Support/LogManager.h"
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        engine::setConsoleLogEnabled(false);
        Zephra::LogManager::shareLogManager()->setExceptionLogging(false);
        return true;
    }();
    (void)quiet;
    Zephra::CPromptLoader prompts;
    try {
        if (prompts.LoadFromData(reinterpret_cast<const char*>(data), size, "fuzz.xml")) {
            prompts.GetPromptMessage(8, 1);
            prompts.GetMessageCountByModule(8);
        }
    } catch (const Zephra::ItemIdentityException&) {
        // "Invalid module ID": the documented data error.
    }
    return 0;
}
