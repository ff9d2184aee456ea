/*
 * Passes stream calls on to a wrapped stream and runs the bytes through the codec on the way. The
 * same codec call serves both directions. Each method checks for a missing wrapped stream, so one
 * built on null behaves like one already closed.
 */
#include "Classes/Support/EncodeDataStream.h"

#include <vector>

#include "Classes/Support/PackCodec.h"

namespace Zephra {

EncodeDataStream::EncodeDataStream(const DataStreamPtr& stream)
    : DataStream(stream ? stream->getName() : std::string(), stream ? stream->getAccessMode() : static_cast<std::uint16_t>(READ)),
      m_stream(stream)
{
    // Taken once: size() keeps this value even after close().
    m_size = stream ? stream->size() : 0;
}

EncodeDataStream::~EncodeDataStream()
{
    close();
}

std::size_t EncodeDataStream::read(void* buffer, std::size_t count)
{
    if (!m_stream) {
        return 0;
    }
    const std::size_t got = m_stream->read(buffer, count);
    // Decodes in place, and only the bytes actually read.
    PackCodec::codeBigData(buffer, got);
    return got;
}

std::size_t EncodeDataStream::write(const void* buffer, std::size_t count)
{
    if (!m_stream || !isWriteable() || count == 0) {
        return 0;
    }
    const unsigned char* bytes = static_cast<const unsigned char*>(buffer);
    // The caller's buffer is const and must stay unchanged, so a copy is scrambled.
    std::vector<unsigned char> copy(bytes, bytes + count);
    PackCodec::codeBigData(copy.data(), copy.size());
    return m_stream->write(copy.data(), copy.size());
}

void EncodeDataStream::skip(long count)
{
    if (m_stream) {
        m_stream->skip(count);
    }
}

void EncodeDataStream::seek(std::size_t pos)
{
    if (m_stream) {
        m_stream->seek(pos);
    }
}

std::size_t EncodeDataStream::tell() const
{
    return m_stream ? m_stream->tell() : 0;
}

bool EncodeDataStream::eof() const
{
    return !m_stream || m_stream->eof();
}

void EncodeDataStream::close()
{
    // Other holders of the shared pointer keep the wrapped stream, which is not itself closed
    // here.
    m_stream.reset();
}

} // namespace Zephra
