/*
 * Forwards each stream call to the C stdio functions, so the position, the buffering and the end
 * flag live in the FILE itself. Both constructors run measure(), which fills in the size and
 * leaves the position at the start. Once close() has set the pointer to null, the calls act as on
 * an empty stream: reads and writes give 0, tell gives 0 and eof is true.
 */
#include "Classes/Support/FileHandleDataStream.h"

namespace Zephra {

FileHandleDataStream::FileHandleDataStream(std::FILE* handle, std::uint16_t accessMode)
    : DataStream(accessMode), m_file(handle)
{
    measure();
}

FileHandleDataStream::FileHandleDataStream(const std::string& name, std::FILE* handle, std::uint16_t accessMode)
    : DataStream(name, accessMode), m_file(handle)
{
    measure();
}

FileHandleDataStream::~FileHandleDataStream()
{
    close();
}

void FileHandleDataStream::measure()
{
    if (m_file == nullptr) {
        return;
    }
    if (std::fseek(m_file, 0, SEEK_END) == 0) {
        const long end = std::ftell(m_file);
        // ftell gives -1 on failure, which a plain cast would turn into a huge size.
        m_size = end > 0 ? static_cast<std::size_t>(end) : 0;
    }
    std::fseek(m_file, 0, SEEK_SET);
}

std::size_t FileHandleDataStream::read(void* buffer, std::size_t count)
{
    return m_file != nullptr ? std::fread(buffer, 1, count, m_file) : 0;
}

std::size_t FileHandleDataStream::write(const void* buffer, std::size_t count)
{
    if (m_file == nullptr || !isWriteable()) {
        return 0;
    }
    return std::fwrite(buffer, 1, count, m_file);
}

void FileHandleDataStream::skip(long count)
{
    if (m_file != nullptr) {
        std::fseek(m_file, count, SEEK_CUR);
    }
}

void FileHandleDataStream::seek(std::size_t pos)
{
    if (m_file != nullptr) {
        std::fseek(m_file, static_cast<long>(pos), SEEK_SET);
    }
}

std::size_t FileHandleDataStream::tell() const
{
    if (m_file == nullptr) {
        return 0;
    }
    const long pos = std::ftell(m_file);
    return pos > 0 ? static_cast<std::size_t>(pos) : 0;
}

bool FileHandleDataStream::eof() const
{
    // feof turns true only after a read has hit the end: having read exactly the last byte it is
    // still false, and the next read returns 0 and sets it.
    return m_file == nullptr || std::feof(m_file) != 0;
}

void FileHandleDataStream::close()
{
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

} // namespace Zephra
