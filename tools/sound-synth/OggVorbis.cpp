// Ogg Vorbis in and out for the synthesiser (declared in SoundRecipe.h).
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "tools/sound-synth/SoundRecipe.h"

namespace tools {

namespace {
constexpr int kSerial = 0x5a5a; // fixed: the same samples give the same file
// The most samples handed to the encoder, or asked from the decoder, in one call.
constexpr int kBlock = 4096;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

bool writePage(std::FILE* f, const ogg_page& page)
{
    // The && skips the body once the header has failed; a short count from fwrite is how an error
    // shows.
    return std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), f) ==
               static_cast<std::size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), f) == static_cast<std::size_t>(page.body_len);
}

// Owns the encoder's state so every exit path clears it.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    // Set only after dsp, block and stream are all initialised, so an early return does not clear
    // structures that were never set up.
    bool dspReady = false;

    Encoder()
    {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder()
    {
        if (dspReady) {
            // Cleared in the reverse order of setup: the block refers to the dsp state, and that
            // state refers to info, so info goes last.
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // A copy would clear the same library memory twice, and its internal pointers would still lead
    // to the original's members.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};
} // namespace

bool writeOggVorbis(const std::string& path, const std::vector<float>& samples, int sampleRate, float quality,
                    std::string* error)
{
    Encoder enc;
    if (vorbis_encode_init_vbr(&enc.info, 1, sampleRate, quality) != 0) {
        *error = path + ": the encoder refuses " + std::to_string(sampleRate) + " Hz at quality " +
                 std::to_string(quality);
        return false;
    }
    vorbis_comment_add_tag(&enc.comment, "ENCODER", "zephra sound-synth");
    vorbis_analysis_init(&enc.dsp, &enc.info);
    vorbis_block_init(&enc.dsp, &enc.block);
    ogg_stream_init(&enc.stream, kSerial);
    enc.dspReady = true;

    // Opened only after the encoder has accepted the rate and quality, so refused settings do not
    // truncate an existing file.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        *error = path + ": cannot be written";
        return false;
    }
    bool ok = true;
    ogg_packet header;
    ogg_packet headerComment;
    ogg_packet headerCode;
    vorbis_analysis_headerout(&enc.dsp, &enc.comment, &header, &headerComment, &headerCode);
    // Vorbis requires these three packets first and in this order: identification, comment, setup.
    ogg_stream_packetin(&enc.stream, &header);
    ogg_stream_packetin(&enc.stream, &headerComment);
    ogg_stream_packetin(&enc.stream, &headerCode);
    // Flushing the headers closes their last page, so that the audio starts on a fresh one as the
    // format requires.
    ogg_page page;
    while (ogg_stream_flush(&enc.stream, &page) != 0) ok = ok && writePage(file.get(), page);

    std::size_t at = 0;
    bool ended = false;
    while (!ended) {
        // For 10000 samples the rounds take 4096, 4096 and 1808, then 0, which tells the encoder
        // that the stream ends. Empty input goes straight to that last round.
        const std::size_t n = std::min<std::size_t>(kBlock, samples.size() - at);
        if (n == 0) {
            vorbis_analysis_wrote(&enc.dsp, 0); // end of stream
        } else {
            float** buffer = vorbis_analysis_buffer(&enc.dsp, static_cast<int>(n));
            std::copy(samples.begin() + static_cast<long>(at), samples.begin() + static_cast<long>(at + n), buffer[0]);
            vorbis_analysis_wrote(&enc.dsp, static_cast<int>(n));
            at += n;
        }
        // The encoder buffers input, so one chunk may yield no block or several; it has to be
        // drained before the next chunk is added.
        while (vorbis_analysis_blockout(&enc.dsp, &enc.block) == 1) {
            vorbis_analysis(&enc.block, nullptr);
            vorbis_bitrate_addblock(&enc.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&enc.dsp, &packet) == 1) {
                ogg_stream_packetin(&enc.stream, &packet);
                while (ogg_stream_pageout(&enc.stream, &page) != 0) {
                    // After a failed write nothing more is written, but the loops still run to
                    // their normal end and the error is reported once below.
                    ok = ok && writePage(file.get(), page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        // Ends the loop after the round that signalled the end, even if no page marked as last has
        // come out yet; the flush below writes what remains.
        if (n == 0) ended = true;
    }
    while (ogg_stream_flush(&enc.stream, &page) != 0) ok = ok && writePage(file.get(), page);
    // Buffered bytes are forced out here because the file closer ignores the result of fclose,
    // which would hide a late write error.
    if (!ok || std::fflush(file.get()) != 0) {
        *error = path + ": write failed";
        return false;
    }
    return true;
}

bool readOggVorbis(const std::string& path, std::vector<float>* samples, int* sampleRate, std::string* error)
{
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) {
        *error = path + ": not an Ogg Vorbis file";
        return false;
    }
    const vorbis_info* info = ov_info(&vf, -1);
    *sampleRate = info != nullptr ? static_cast<int>(info->rate) : 0;
    samples->clear();
    bool ok = true;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        // Returns samples per channel, at most kBlock and often fewer; 0 is the end and a negative
        // value an error. The buffer belongs to the library, so it is copied before the next call.
        const long got = ov_read_float(&vf, &pcm, kBlock, &section);
        if (got == 0) break;
        if (got < 0) {
            *error = path + ": damaged stream";
            ok = false;
            break;
        }
        // Only the first channel is kept, matching the single channel that writeOggVorbis
        // produces.
        samples->insert(samples->end(), pcm[0], pcm[0] + got);
    }
    // Reached on both the normal and the damaged path, and it closes the file too. After damage,
    // *samples still holds what was decoded before it.
    ov_clear(&vf);
    return ok;
}

} // namespace tools
