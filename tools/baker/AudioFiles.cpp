/*
 * Turns float samples into complete Ogg Vorbis and MP3 files held in memory and returned as byte
 * strings. Both encoders take the same path: configure the library, feed the samples in chunks,
 * append whatever bytes come out, flush the tail and release the library state. Refused settings
 * end the whole process with exit code 1, so callers have no error value to check.
 */
#include "tools/baker/AudioFiles.h"

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tools/baker/Synth.h"

namespace audio {
namespace {
// libogg keeps a page in two buffers; in the file the header must be followed directly by its
// body.
void appendPage(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), page.header_len);
    out.append(reinterpret_cast<const char*>(page.body), page.body_len);
}
}  // namespace

std::string oggVorbis(const std::vector<float>& mono, float quality, int serial) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, synth::kRate, quality) != 0) {
        std::fprintf(stderr, "baker: the Vorbis encoder refused its settings\n");
        std::exit(1);
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);

    std::string out;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    // Flushing forces the three header packets out at once, because Vorbis audio has to begin on a
    // fresh page.
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0) appendPage(out, page);

    // Moves each finished block through the bitrate manager into packets, and full pages into out.
    // It runs after every write, the final empty one included.
    auto drain = [&]() {
        ogg_packet op;
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op) != 0) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &page) != 0) appendPage(out, page);
            }
        }
    };
    const size_t chunk = 4096;
    for (size_t pos = 0; pos < mono.size(); pos += chunk) {
        size_t n = std::min(chunk, mono.size() - pos);
        float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
        std::copy(mono.begin() + pos, mono.begin() + pos + n, buffer[0]);
        vorbis_analysis_wrote(&vd, static_cast<int>(n));
        drain();
    }
    // Writing zero samples marks the end of the input, so the encoder releases its last blocks and
    // flags the last packet as the end of the stream.
    vorbis_analysis_wrote(&vd, 0);
    drain();
    while (ogg_stream_flush(&os, &page) != 0) appendPage(out, page);

    // Cleared in reverse order of set-up, since vb refers to vd and vd to vi.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

std::string mp3(const std::vector<float>& left, const std::vector<float>& right, int kbps) {
    lame_t lame = lame_init();
    lame_set_in_samplerate(lame, synth::kRate);
    lame_set_out_samplerate(lame, synth::kRate);
    lame_set_num_channels(lame, 2);
    lame_set_mode(lame, JOINT_STEREO);
    lame_set_brate(lame, kbps);
    lame_set_VBR(lame, vbr_off);
    lame_set_quality(lame, 3);
    lame_set_bWriteVbrTag(lame, 1);
    if (lame_init_params(lame) < 0) {
        std::fprintf(stderr, "baker: the MP3 encoder refused its settings\n");
        std::exit(1);
    }
    std::string out;
    std::vector<unsigned char> buffer;
    const int chunk = 8192;
    // Channels of unequal length are cut to the shorter one, so neither pointer runs past its end.
    int total = static_cast<int>(std::min(left.size(), right.size()));
    for (int pos = 0; pos < total; pos += chunk) {
        int n = std::min(chunk, total - pos);
        // LAME's worst case for one call: a full chunk needs 1.25 * 8192 + 7200 = 17440 bytes.
        buffer.resize(static_cast<size_t>(1.25 * n + 7200));
        int got = lame_encode_buffer_ieee_float(lame, left.data() + pos, right.data() + pos, n,
                                                buffer.data(), static_cast<int>(buffer.size()));
        if (got > 0) out.append(reinterpret_cast<char*>(buffer.data()), got);
    }
    buffer.resize(7200);
    int got = lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
    if (got > 0) out.append(reinterpret_cast<char*>(buffer.data()), got);
    // the info tag goes in the frame the encoder reserved at the start
    std::vector<unsigned char> tag(4096);
    // Fetched after the flush, when the totals it holds are final, and before lame_close frees the
    // encoder.
    size_t tagSize = lame_get_lametag_frame(lame, tag.data(), tag.size());
    if (tagSize > 0 && tagSize <= out.size()) out.replace(0, tagSize, reinterpret_cast<char*>(tag.data()), tagSize);
    lame_close(lame);
    return out;
}
}  // namespace audio
