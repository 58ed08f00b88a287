/*
 * Encodes one or two channels of float samples as an Ogg Vorbis stream built up in memory, then
 * hands the finished bytes to WriteFileReplacing. Samples go in chunks through Vorbis analysis and
 * its bitrate stage, the resulting packets go into the Ogg stream, and the pages that come out are
 * appended to one byte vector. The library objects depend on each other, so they are set up from
 * info to block and cleared the other way round.
 */
#include "Ogg.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <vector>

#include "Dsp.h"
#include "Wav.h"

namespace sfxgen {
namespace {

// About 110 kbit/s for stereo music: some twelve times smaller than the 16-bit WAV, and no
// audible loss on these synthesised sounds.
constexpr float QUALITY = 0.9f;
constexpr int SERIAL = 0x77696764;  // fixed, so a build always writes the same bytes
constexpr int CHUNK = 1024;

// The page points into memory owned by the stream, valid until the next call on it, so header and
// body are copied at once.
void Append(std::vector<char>& out, const ogg_page& page) {
    out.insert(out.end(), reinterpret_cast<const char*>(page.header), reinterpret_cast<const char*>(page.header) + page.header_len);
    out.insert(out.end(), reinterpret_cast<const char*>(page.body), reinterpret_cast<const char*>(page.body) + page.body_len);
}

} // namespace

bool WriteOgg(const std::filesystem::path& path, const Stereo& audio, float quality, std::string& error) {
    const bool stereo = !audio.right.empty();
    const int channels = stereo ? 2 : 1;
    const size_t frames = audio.left.size();

    vorbis_info info;
    vorbis_info_init(&info);
    // On refusal only info exists, so it is all there is to clear.
    if (vorbis_encode_init_vbr(&info, channels, RATE, quality) != 0) {
        vorbis_info_clear(&info);
        error = "the Vorbis encoder refused " + std::to_string(channels) + " channels at " + std::to_string(RATE) + " Hz";
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, SERIAL);

    std::vector<char> bytes;
    ogg_page page;
    ogg_packet packet;
    {
        ogg_packet header, commentHeader, codeHeader;
        vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &commentHeader);
        ogg_stream_packetin(&stream, &codeHeader);
        // The audio starts on a page of its own, as the format asks.
        while (ogg_stream_flush(&stream, &page) != 0) Append(bytes, page);
    }

    size_t done = 0;
    bool end = false;
    while (!end) {
        // 2500 frames go in as 1024, 1024, 452 and then 0; an empty clip starts at 0.
        const size_t n = std::min<size_t>(CHUNK, frames - done);
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);  // end of stream
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) {
                buffer[0][i] = std::clamp(audio.left[done + i], -1.0f, 1.0f);
                if (stereo) buffer[1][i] = std::clamp(audio.right[done + i], -1.0f, 1.0f);
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            done += n;
        }
        // One chunk may complete no block or several, so each stage is drained before more samples
        // go in.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    Append(bytes, page);
                    if (ogg_page_eos(&page)) end = true;
                }
            }
        }
        // Guarantees the loop ends after the zero-length write even if no page carried the end
        // mark.
        if (n == 0 && !end) {
            while (ogg_stream_flush(&stream, &page) != 0) Append(bytes, page);
            end = true;
        }
    }

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);

    return WriteFileReplacing(path, bytes, error);
}

} // namespace sfxgen
