#pragma once
// A stream over an open C file. The size is found by seeking to the end and
// back at construction. The stream owns the handle: close() closes it once,
// the destructor closes it if still open. A null handle is an empty stream.
#include <cstdio>

#include "Classes/Support/DataStream.h"

namespace Zephra {

class FileHandleDataStream : public DataStream {
public:
    explicit FileHandleDataStream(std::FILE* handle, std::uint16_t accessMode = READ);
    FileHandleDataStream(const std::string& name, std::FILE* handle, std::uint16_t accessMode = READ);
    ~FileHandleDataStream() override;

    std::size_t read(void* buffer, std::size_t count) override;
    std::size_t write(const void* buffer, std::size_t count) override;
    void skip(long count) override;
    void seek(std::size_t pos) override;
    std::size_t tell() const override;
    bool eof() const override;
    void close() override;

private:
    void measure();

    std::FILE* m_file;
};

} // namespace Zephra
