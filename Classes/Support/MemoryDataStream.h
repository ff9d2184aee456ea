#pragma once
// A stream over a block of memory, either wrapped (the caller's block) or
// allocated here (zero-filled). With "free on close" the block is released by
// close() (array delete), so a wrapped block must come from new[].
//
// skip and seek are clamped to the data: the position never leaves
// [start, end], so a bad offset cannot make read or write touch memory outside
// the block.
#include "Classes/Support/DataStream.h"

namespace Zephra {

class MemoryDataStream : public DataStream {
public:
    MemoryDataStream(void* memory, std::size_t size, bool freeOnClose = false, bool readOnly = false);
    MemoryDataStream(const std::string& name, void* memory, std::size_t size, bool freeOnClose = false,
                     bool readOnly = false);
    explicit MemoryDataStream(std::size_t size, bool freeOnClose = true, bool readOnly = false);
    MemoryDataStream(const std::string& name, std::size_t size, bool freeOnClose = true, bool readOnly = false);
    ~MemoryDataStream() override;

    unsigned char* getPtr() { return m_data; }
    unsigned char* getCurrentPtr() { return m_pos; }
    // Hand an allocated block to the caller (false) or take it over (true).
    void setFreeOnClose(bool freeOnClose) { m_freeOnClose = freeOnClose; }

    std::size_t read(void* buffer, std::size_t count) override;
    std::size_t write(const void* buffer, std::size_t count) override;
    std::size_t readLine(char* buffer, std::size_t maxCount, const std::string& delimiters = "\n") override;
    std::size_t skipLine(const std::string& delimiters = "\n") override;
    void skip(long count) override;
    void seek(std::size_t pos) override;
    std::size_t tell() const override;
    bool eof() const override;
    void close() override;

private:
    void wrap(unsigned char* memory, std::size_t size);

    unsigned char* m_data = nullptr;
    unsigned char* m_pos = nullptr;
    unsigned char* m_end = nullptr;
    bool m_freeOnClose;
};

} // namespace Zephra
