/*
 * Makes tone samples and wraps them as WAVE or Ogg Vorbis files held in strings, so the tests need
 * no sound files on disk. For Ogg, the encoder object writes the headers first, then takes the
 * samples in pieces, and a last call without samples ends the stream. Finished pages are appended
 * to the output string as they become ready. The encoder keeps libvorbis and libogg state between
 * calls, so this order matters.
 */
#include "SoundFixtures.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace
{
// Writes the lowest byte first: 22050 is 0x5622, so two bytes come out as 22 56. At most four
// bytes may be asked for, since a shift by 32 is undefined.
void PutLittleEndian(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
    {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// The page only points into the stream's own memory, so its header and body are copied before the
// next page is taken.
void Append(std::string& out, const ogg_page& page)
{
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

// Takes every page the stream has ready; flush forces out a partly filled one.
void TakePages(ogg_stream_state& stream, std::string& out, bool flush)
{
    ogg_page page;
    while ((flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) != 0)
    {
        Append(out, page);
    }
}

// The encoder's state, cleared in reverse order of creation.
class VorbisEncoder
{
public:
    // Each step builds on the one before: the analysis state refers to the info, and the block to
    // the analysis state. That is why the info must be set up first and cleared last.
    VorbisEncoder(int rate, int channels)
    {
        vorbis_info_init(&m_Info);
        if (vorbis_encode_init_vbr(&m_Info, channels, rate, 0.2f) != 0)
        {
            throw std::runtime_error("vorbis_encode_init_vbr failed");
        }
        vorbis_comment_init(&m_Comment);
        vorbis_analysis_init(&m_Dsp, &m_Info);
        vorbis_block_init(&m_Dsp, &m_Block);
        // A fixed serial number will do because each file holds a single stream.
        ogg_stream_init(&m_Stream, 1234);
    }
    ~VorbisEncoder()
    {
        ogg_stream_clear(&m_Stream);
        vorbis_block_clear(&m_Block);
        vorbis_dsp_clear(&m_Dsp);
        vorbis_comment_clear(&m_Comment);
        vorbis_info_clear(&m_Info);
    }
    // The members point to each other and to memory the libraries allocated; a copy would have it
    // cleared twice.
    VorbisEncoder(const VorbisEncoder&) = delete;
    VorbisEncoder& operator=(const VorbisEncoder&) = delete;

    // Must run once, before any samples. The flush closes the header page even if it is not full,
    // so the audio starts on a page of its own, as FirstAudioPage expects.
    void WriteHeaders(std::string& out)
    {
        ogg_packet identification;
        ogg_packet comment;
        ogg_packet codebooks;
        vorbis_analysis_headerout(&m_Dsp, &m_Comment, &identification, &comment, &codebooks);
        ogg_stream_packetin(&m_Stream, &identification);
        ogg_stream_packetin(&m_Stream, &comment);
        ogg_stream_packetin(&m_Stream, &codebooks);
        TakePages(m_Stream, out, true);
    }

    // Interleaved samples; none ends the stream.
    void Encode(const int16_t* samples, int frames, int channels, std::string& out)
    {
        if (frames > 0)
        {
            float** const planes = vorbis_analysis_buffer(&m_Dsp, frames);
            for (int frame = 0; frame < frames; ++frame)
            {
                for (int channel = 0; channel < channels; ++channel)
                {
                    // The encoder wants one array of floats per channel, so the samples are pulled
                    // apart: in stereo, frame 3 of channel 1 is sample 7. Dividing by 32768 maps
                    // the 16-bit range to -1 up to just below 1.
                    planes[channel][frame] =
                        static_cast<float>(samples[frame * channels + channel]) / 32768.0f;
                }
            }
        }
        // A count of 0 tells libvorbis that the input has ended, so that it can finish its last
        // blocks.
        vorbis_analysis_wrote(&m_Dsp, frames);
        // Blocks do not match calls: one call may yield none, because too few samples have
        // gathered, or several.
        while (vorbis_analysis_blockout(&m_Dsp, &m_Block) == 1)
        {
            vorbis_analysis(&m_Block, nullptr);
            vorbis_bitrate_addblock(&m_Block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&m_Dsp, &packet) != 0)
            {
                ogg_stream_packetin(&m_Stream, &packet);
                TakePages(m_Stream, out, false);
            }
        }
        if (frames == 0)
        {
            // Writes out what is left on a page that never filled up.
            TakePages(m_Stream, out, true);
        }
    }

private:
    vorbis_info m_Info;
    vorbis_comment m_Comment;
    vorbis_dsp_state m_Dsp;
    vorbis_block m_Block;
    ogg_stream_state m_Stream;
};
} // namespace

std::vector<int16_t> ToneSamples(double frequency, double peak, int rate, int channels, double seconds)
{
    // Truncates: 0.05 seconds at 22050 Hz are 1102.5 and give 1102 frames.
    const int frames = static_cast<int>(seconds * rate);
    std::vector<int16_t> samples;
    samples.reserve(static_cast<size_t>(frames * channels));
    for (int frame = 0; frame < frames; ++frame)
    {
        const double phase = 2.0 * std::numbers::pi * frequency * frame / rate;
        // A peak of 0.5 reaches about 16384. A peak above 1 would leave the 16-bit range.
        const auto value = static_cast<int16_t>(std::lround(32767.0 * peak * std::sin(phase)));
        samples.insert(samples.end(), static_cast<size_t>(channels), value);
    }
    return samples;
}

std::string MakeWav(const std::vector<int16_t>& samples, int rate, int channels)
{
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF length counts everything after its own first 8 bytes: 36 bytes of header plus the
    // data. With 160 data bytes it is 196, and the file has 204.
    PutLittleEndian(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2); // PCM
    PutLittleEndian(out, static_cast<uint32_t>(channels), 2);
    PutLittleEndian(out, static_cast<uint32_t>(rate), 4);
    // Bytes per second, then bytes per frame: mono at 22050 Hz gives 44100 and 2.
    PutLittleEndian(out, static_cast<uint32_t>(rate * channels * 2), 4);
    PutLittleEndian(out, static_cast<uint32_t>(channels * 2), 2);
    PutLittleEndian(out, 16, 2);
    out += "data";
    PutLittleEndian(out, dataBytes, 4);
    for (const int16_t sample : samples)
    {
        PutLittleEndian(out, static_cast<uint16_t>(sample), 2);
    }
    return out;
}

std::string MakeOgg(const std::vector<int16_t>& samples, int rate, int channels)
{
    VorbisEncoder encoder(rate, channels);
    std::string out;
    encoder.WriteHeaders(out);
    constexpr int kFramesPerPiece = 1024;
    const int frames = static_cast<int>(samples.size()) / channels;
    for (int frame = 0; frame < frames; frame += kFramesPerPiece)
    {
        // The last piece may be shorter: 22050 frames make 21 pieces of 1024 and one of 546. The
        // count is never 0 inside the loop, so the stream is not ended early.
        const int count = std::min(kFramesPerPiece, frames - frame);
        encoder.Encode(samples.data() + frame * channels, count, channels, out);
    }
    encoder.Encode(nullptr, 0, channels, out);
    return out;
}

std::string MakeOggTone(int rate, int channels, double seconds)
{
    return MakeOgg(ToneSamples(440.0, 0.5, rate, channels, seconds), rate, channels);
}

// Finds the third page mark by searching for its text. Each search starts 4 bytes on, past the
// mark just found, and the result is npos when there are fewer than three.
size_t FirstAudioPage(const std::string& ogg)
{
    size_t page = ogg.find("OggS");
    for (int header = 0; header < 2 && page != std::string::npos; ++header)
    {
        page = ogg.find("OggS", page + 4);
    }
    return page;
}
