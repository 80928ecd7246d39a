/*
 * Compresses mono 16-bit samples with libvorbis and stores them in an Ogg file. SaveOggVorbis sets
 * the order: make the encoder, check that it is ready, write the headers, feed the samples in
 * blocks, then end the stream with an empty call. Within Encode the samples become analysis
 * blocks, then packets, then pages. The library states in VorbisEncoder carry unfinished blocks
 * and pages from one call to the next.
 */
#include "OggVorbisWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>

namespace
{

constexpr int kSerialNumber = 0x51544454;
constexpr float kQuality = 0.4f;
constexpr size_t kBlock = 1024;

// The encoder's state, torn down in the reverse order of its making.
class VorbisEncoder
{
public:
    explicit VorbisEncoder(uint32_t sampleRate)
    {
        vorbis_info_init(&m_Info);
        // One channel, at variable bit rate. When the settings are refused, m_Info is the only
        // state that has been set up.
        m_Ready = vorbis_encode_init_vbr(&m_Info, 1, static_cast<long>(sampleRate), kQuality) == 0;
        if (m_Ready)
        {
            vorbis_comment_init(&m_Comment);
            vorbis_analysis_init(&m_Dsp, &m_Info);
            vorbis_block_init(&m_Dsp, &m_Block);
            ogg_stream_init(&m_Stream, kSerialNumber);
        }
    }
    ~VorbisEncoder()
    {
        if (m_Ready)
        {
            ogg_stream_clear(&m_Stream);
            vorbis_block_clear(&m_Block);
            vorbis_dsp_clear(&m_Dsp);
            vorbis_comment_clear(&m_Comment);
        }
        // Cleared even when the set-up failed, and last because m_Dsp refers to it.
        vorbis_info_clear(&m_Info);
    }
    // A copy would hold the same library memory, and both destructors would free it.
    VorbisEncoder(const VorbisEncoder&) = delete;
    VorbisEncoder& operator=(const VorbisEncoder&) = delete;

    bool IsReady() const { return m_Ready; }

    void WriteHeaders(std::ofstream& out)
    {
        ogg_packet identification, comments, codebooks;
        vorbis_analysis_headerout(&m_Dsp, &m_Comment, &identification, &comments, &codebooks);
        ogg_stream_packetin(&m_Stream, &identification);
        ogg_stream_packetin(&m_Stream, &comments);
        ogg_stream_packetin(&m_Stream, &codebooks);
        ogg_page page;
        // Flushing forces out pages that are not full, so the audio starts on a page of its own,
        // as Ogg Vorbis requires.
        while (ogg_stream_flush(&m_Stream, &page) != 0)
        {
            WritePage(page, out);
        }
    }

    // Hands the samples to the encoder; none ends the stream.
    void Encode(const int16_t* samples, size_t count, std::ofstream& out)
    {
        if (count > 0)
        {
            float** const buffer = vorbis_analysis_buffer(&m_Dsp, static_cast<int>(count));
            for (size_t index = 0; index < count; ++index)
            {
                // Scales to the library's range: -32768 becomes -1.0 and 16384 becomes 0.5.
                buffer[0][index] = static_cast<float>(samples[index]) / 32768.0f;
            }
        }
        // A count of 0 tells the library that the stream ends, and the loop below then drains what
        // it still holds.
        vorbis_analysis_wrote(&m_Dsp, static_cast<int>(count));
        // One call may yield no block or several, since the encoder's block sizes do not follow
        // the caller's.
        while (vorbis_analysis_blockout(&m_Dsp, &m_Block) == 1)
        {
            vorbis_analysis(&m_Block, nullptr);
            vorbis_bitrate_addblock(&m_Block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&m_Dsp, &packet) != 0)
            {
                ogg_stream_packetin(&m_Stream, &packet);
                ogg_page page;
                // Gives a page only once enough data has gathered or the stream has ended; the
                // rest waits in m_Stream.
                while (ogg_stream_pageout(&m_Stream, &page) != 0)
                {
                    WritePage(page, out);
                }
            }
        }
    }

private:
    static void WritePage(const ogg_page& page, std::ofstream& out)
    {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    }

    vorbis_info m_Info{};
    vorbis_comment m_Comment{};
    vorbis_dsp_state m_Dsp{};
    vorbis_block m_Block{};
    ogg_stream_state m_Stream{};
    bool m_Ready = false;
};

} // namespace

bool SaveOggVorbis(const std::vector<int16_t>& samples, uint32_t sampleRate,
                   const std::filesystem::path& path)
{
    VorbisEncoder encoder(sampleRate);
    if (!encoder.IsReady())
    {
        return false;
    }
    std::error_code ignored;
    // A failure here shows up later: the file does not open, and the last test returns false.
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    encoder.WriteHeaders(out);
    for (size_t start = 0; start < samples.size(); start += kBlock)
    {
        // The last block may be short: 2500 samples go in as 1024, 1024 and 452.
        encoder.Encode(samples.data() + start, std::min(kBlock, samples.size() - start), out);
    }
    encoder.Encode(nullptr, 0, out);
    // Closing writes out what is still buffered, so the test below covers those writes too.
    out.close();
    return static_cast<bool>(out);
}
