#pragma once
// Byte streams used when resources are read: over memory (MemoryDataStream),
// over an open C file (FileHandleDataStream) and a wrapper that unscrambles
// what it reads (EncodeDataStream). Streams are shared through DataStreamPtr
// and used by one thread.
//
// The line helpers of the base class work through read/skip on chunks of at
// most 127 bytes and seek back to just after the delimiter they stop on.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Zephra {

class DataStream {
public:
    enum AccessMode : std::uint16_t { READ = 1, WRITE = 2 };

    explicit DataStream(std::uint16_t accessMode = READ) : m_access(accessMode) {}
    DataStream(const std::string& name, std::uint16_t accessMode = READ) : m_name(name), m_access(accessMode) {}
    DataStream(const DataStream&) = delete;
    DataStream& operator=(const DataStream&) = delete;

    const std::string& getName() const { return m_name; }
    std::uint16_t getAccessMode() const { return m_access; }
    // Bytes; 0 when unknown.
    std::size_t size() const { return m_size; }

    virtual bool isReadable() const { return (m_access & READ) != 0; }
    virtual bool isWriteable() const { return (m_access & WRITE) != 0; }
    virtual ~DataStream() = default;

    virtual std::size_t read(void* buffer, std::size_t count) = 0;
    // The base writes nothing.
    virtual std::size_t write(const void* buffer, std::size_t count);
    // Stores at most maxCount characters before the first delimiter (the
    // delimiter is consumed, not stored) and a terminating 0, so the buffer
    // needs maxCount + 1 bytes; with "\n" among the delimiters a carriage
    // return before it is dropped. A null buffer only counts. Returns the
    // number of characters stored.
    virtual std::size_t readLine(char* buffer, std::size_t maxCount, const std::string& delimiters = "\n");
    // The next line without its line feed (and a carriage return before it);
    // trimmed of blanks, tabs and carriage returns when `trimAfter`.
    virtual std::string getLine(bool trimAfter = true);
    // Everything from the start.
    virtual std::string getAsString();
    // Skips past the first delimiter; returns the bytes skipped (delimiter
    // included), or the bytes read when the end came first.
    virtual std::size_t skipLine(const std::string& delimiters = "\n");
    virtual void skip(long count) = 0;
    virtual void seek(std::size_t pos) = 0;
    virtual std::size_t tell() const = 0;
    virtual bool eof() const = 0;
    virtual void close() = 0;

protected:
    std::string m_name;
    std::size_t m_size = 0;
    std::uint16_t m_access;
};

using DataStreamPtr = std::shared_ptr<DataStream>;

} // namespace Zephra
