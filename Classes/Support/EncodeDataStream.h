#pragma once
// Wraps another stream: what is read comes back unscrambled
// (PackCodec::codeBigData), what is written goes out scrambled. Positioning is
// the wrapped stream's. close() drops the reference to the wrapped stream;
// afterwards reads return 0 and eof() is true.
#include "Classes/Support/DataStream.h"

namespace Zephra {

class EncodeDataStream : public DataStream {
public:
    explicit EncodeDataStream(const DataStreamPtr& stream);
    ~EncodeDataStream() override;

    std::size_t read(void* buffer, std::size_t count) override;
    std::size_t write(const void* buffer, std::size_t count) override;
    void skip(long count) override;
    void seek(std::size_t pos) override;
    std::size_t tell() const override;
    bool eof() const override;
    void close() override;

private:
    DataStreamPtr m_stream;
};

} // namespace Zephra
