// The SAX wrapper under arbitrary bytes, with a delegate that throws on a
// chosen element so the stop-and-rethrow path is exercised too.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "engine/formats/SaxParser.h"

namespace {
class ThrowingDelegate : public engine::SaxDelegate {
public:
    void startElement(const std::string& name, const engine::SaxAttributes& attributes) override
    {
        depth += 1;
        if (name == "boom" && !attributes.empty()) throw std::runtime_error("boom");
    }
    void endElement(const std::string&) override { depth -= 1; }
    void text(const std::string& t) override { textBytes += t.size(); }
    int depth = 0;
    std::size_t textBytes = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (engine::setConsoleLogEnabled(false), true);
    (void)quiet;
    ThrowingDelegate delegate;
    engine::SaxParser parser(&delegate);
    try {
        const bool ok = parser.parseData(reinterpret_cast<const char*>(data), size, "fuzz");
        if (ok && delegate.depth != 0) __builtin_trap();   // balanced when well-formed
    } catch (const std::runtime_error&) {
        // the delegate's own exception, rethrown after the parse: expected
    }
    return 0;
}
