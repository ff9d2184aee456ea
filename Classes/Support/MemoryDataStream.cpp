/*
 * Serves reads and writes from a fixed block of bytes through three pointers: start, position and
 * end. The constructors all finish in wrap(), which sets the three together, and later moves keep
 * the position between the other two, so end minus position is always the room left. Reading and
 * writing share that one position. The block never grows: a write that does not fit is cut short
 * and returns the smaller count.
 */
#include "Classes/Support/MemoryDataStream.h"

#include <cstring>

namespace Zephra {

namespace {
std::uint16_t accessFor(bool readOnly)
{
    return readOnly ? static_cast<std::uint16_t>(DataStream::READ)
                    : static_cast<std::uint16_t>(DataStream::READ | DataStream::WRITE);
}
} // namespace

MemoryDataStream::MemoryDataStream(void* memory, std::size_t size, bool freeOnClose, bool readOnly)
    : DataStream(accessFor(readOnly)), m_freeOnClose(freeOnClose)
{
    wrap(static_cast<unsigned char*>(memory), size);
}

MemoryDataStream::MemoryDataStream(const std::string& name, void* memory, std::size_t size, bool freeOnClose,
                                   bool readOnly)
    : DataStream(name, accessFor(readOnly)), m_freeOnClose(freeOnClose)
{
    wrap(static_cast<unsigned char*>(memory), size);
}

MemoryDataStream::MemoryDataStream(std::size_t size, bool freeOnClose, bool readOnly)
    : DataStream(accessFor(readOnly)), m_freeOnClose(freeOnClose)
{
    // Size 0 allocates nothing: the pointers stay null and the stream starts at its end.
    wrap(size > 0 ? new unsigned char[size]() : nullptr, size);
}

MemoryDataStream::MemoryDataStream(const std::string& name, std::size_t size, bool freeOnClose, bool readOnly)
    : DataStream(name, accessFor(readOnly)), m_freeOnClose(freeOnClose)
{
    wrap(size > 0 ? new unsigned char[size]() : nullptr, size);
}

MemoryDataStream::~MemoryDataStream()
{
    close();
}

void MemoryDataStream::wrap(unsigned char* memory, std::size_t size)
{
    m_data = memory;
    // A null block counts as empty whatever size was passed, so the end pointer is not moved away
    // from null.
    m_size = memory != nullptr ? size : 0;
    m_pos = m_data;
    m_end = m_data + m_size;
}

std::size_t MemoryDataStream::read(void* buffer, std::size_t count)
{
    const std::size_t left = static_cast<std::size_t>(m_end - m_pos);
    const std::size_t n = count < left ? count : left;
    // Skipping the copy for 0 bytes also keeps null pointers away from memcpy, which must not get
    // them even with length 0.
    if (n > 0) {
        std::memcpy(buffer, m_pos, n);
        m_pos += n;
    }
    return n;
}

std::size_t MemoryDataStream::write(const void* buffer, std::size_t count)
{
    if (!isWriteable()) {
        return 0;
    }
    const std::size_t left = static_cast<std::size_t>(m_end - m_pos);
    const std::size_t n = count < left ? count : left;
    if (n > 0) {
        std::memcpy(m_pos, buffer, n);
        m_pos += n;
    }
    return n;
}

// Takes the delimiter off the stream but does not store it. The buffer needs maxCount + 1 bytes,
// because the terminator goes to buffer[stored] and stored can reach maxCount; a null buffer just
// counts. A line of exactly maxCount characters leaves its delimiter unread, so the next call
// returns 0 for it.
std::size_t MemoryDataStream::readLine(char* buffer, std::size_t maxCount, const std::string& delimiters)
{
    const bool trimCR = delimiters.find('\n') != std::string::npos;
    std::size_t stored = 0;
    char last = 0;
    while (m_pos < m_end && stored < maxCount) {
        const char c = static_cast<char>(*m_pos++);
        if (delimiters.find(c) != std::string::npos) {
            // Handles CR LF line ends: "ab\r\n" has stored 3 characters here and drops to 2, and
            // the terminator then overwrites the CR.
            if (trimCR && stored > 0 && last == '\r') {
                --stored;
            }
            break;
        }
        if (buffer != nullptr) {
            buffer[stored] = c;
        }
        last = c;
        ++stored;
    }
    if (buffer != nullptr) {
        buffer[stored] = '\0';
    }
    return stored;
}

std::size_t MemoryDataStream::skipLine(const std::string& delimiters)
{
    std::size_t skipped = 0;
    while (m_pos < m_end) {
        // The delimiter is counted too: on "ab\ncd" the result is 3 and the position is at 'c'.
        ++skipped;
        if (delimiters.find(static_cast<char>(*m_pos++)) != std::string::npos) {
            break;
        }
    }
    return skipped;
}

void MemoryDataStream::skip(long count)
{
    const long here = static_cast<long>(m_pos - m_data);
    const long size = static_cast<long>(m_end - m_data);
    // Compared against the room on each side first: here + count may not fit in a long.
    long target = 0;
    // At position 4 of 10, skip(-7) goes to 0, skip(9) to 10 and skip(3) to 7.
    if (count < -here) {
        target = 0;
    } else if (count > size - here) {
        target = size;
    } else {
        target = here + count;
    }
    m_pos = m_data + target;
}

void MemoryDataStream::seek(std::size_t pos)
{
    const std::size_t size = static_cast<std::size_t>(m_end - m_data);
    m_pos = m_data + (pos < size ? pos : size);
}

std::size_t MemoryDataStream::tell() const
{
    return static_cast<std::size_t>(m_pos - m_data);
}

bool MemoryDataStream::eof() const
{
    // True as soon as the last byte has been taken, with no further read needed.
    return m_pos >= m_end;
}

void MemoryDataStream::close()
{
    // A block that is not freed here keeps its pointers, so the stream can still be read after
    // close(). A freed one gets three null pointers, which makes the room left 0 and a second
    // close() harmless.
    if (m_freeOnClose && m_data != nullptr) {
        delete[] m_data;
        m_data = nullptr;
        m_pos = nullptr;
        m_end = nullptr;
    }
}

} // namespace Zephra
