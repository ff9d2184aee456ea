// The data streams driven by arbitrary operation scripts: the first half of
// the input is the stream's content, the second half a list of operations
// (read, line reads, skips, seeks, writes) on a memory stream and on an
// unscrambling wrapper over a scrambled copy. Positions must stay inside the
// data, and the two streams must give the same results: the wrapper uses the
// base class's chunked line helpers, the memory stream its own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "Classes/Support/EncodeDataStream.h"
#include "Classes/Support/MemoryDataStream.h"
#include "Classes/Support/PackCodec.h"

using namespace Zephra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::size_t half = size / 2;
    std::vector<unsigned char> plain(data, data + half);
    std::vector<unsigned char> stored = plain;
    PackCodec::codeBigData(stored.data(), stored.size());
    const std::uint8_t* ops = data + half;
    const std::size_t opCount = size - half;

    auto direct = std::make_shared<MemoryDataStream>(plain.data(), plain.size(), false, false);
    auto encoded = std::make_shared<EncodeDataStream>(
        std::make_shared<MemoryDataStream>(stored.data(), stored.size(), false, false));
    DataStream* streams[2] = {direct.get(), encoded.get()};

    for (std::size_t i = 0; i + 1 < opCount; i += 2) {
        const int op = ops[i] % 9;
        const std::uint8_t arg = ops[i + 1];
        char a[300];
        char b[300];
        std::size_t got[2] = {0, 0};
        for (int s = 0; s < 2; ++s) {
            DataStream* stream = streams[s];
            char* buffer = s == 0 ? a : b;
            switch (op) {
            case 0: got[s] = stream->read(buffer, arg); break;
            case 1: got[s] = stream->readLine(buffer, arg, "\n"); break;
            case 2: got[s] = stream->readLine(nullptr, arg, ";,"); break;
            case 3: got[s] = stream->getLine((arg & 1) != 0).size(); break;
            case 4: got[s] = stream->skipLine(arg & 1 ? "\n" : "x"); break;
            case 5: stream->skip(static_cast<long>(arg) - 128); break;
            case 6: stream->seek(arg); break;
            case 7: got[s] = stream->write(ops, opCount < arg ? opCount : arg); break;
            case 8: got[s] = stream->getAsString().size(); break;
            }
            if (stream->tell() > half) {
                std::abort();
            }
        }
        // The memory stream's own line helpers and the base class's chunked
        // ones (used through the wrapper) must agree byte for byte.
        if (got[0] != got[1] || direct->tell() != encoded->tell() || direct->eof() != encoded->eof()) {
            std::abort();
        }
        if ((op == 0 || op == 1) && std::memcmp(a, b, got[0] + (op == 1 ? 1 : 0)) != 0) {
            std::abort();
        }
    }
    return 0;
}
